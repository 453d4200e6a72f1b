/*
 * Counts a text up to a whole number with a tween, started from code or by a button command. Each
 * component joins a process-wide list when created and registers the command; the command's
 * handler finds the component to run from the button call itself. The list exists so that another
 * component can take the command over when one is destroyed.
 */
#include "screens/ValueScrollAnim.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {
// Holds components of every engine in the process, so a search must compare engines.
std::vector<ValueScrollAnim*>& living() {
    static std::vector<ValueScrollAnim*> all;
    return all;
}
}  // namespace

void ValueScrollAnim::onCreate() {
    living().push_back(this);
    registerCommand();
}

void ValueScrollAnim::onDestroy() {
    // Leaves the list before the search below, so it can't hand the command to itself.
    std::erase(living(), this);
    for (ValueScrollAnim* other : living())
        if (&other->engine() == &engine()) {
            other->registerCommand();
            break;
        }
}

// The handler captures no component; the one registering only lends its lifetime to the command.
// Without a UI system nothing is bound, and ShowValue still works from code.
void ValueScrollAnim::registerCommand() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    ui->commands().add(
        kCommand,
        [](const engine::CommandCall& call) {
            ValueScrollAnim* anim = nullptr;
            // The target comes first and the button is only the fallback; either may be null.
            for (engine::GameObject* o : {call.target, call.source})
                if (o && !anim) anim = o->getComponent<ValueScrollAnim>();
            const auto value = call.argInt();
            if (!anim || !value) {
                engine::logError(kCommand,
                                 ": needs a whole number and a ValueScrollAnim on the button or its "
                                 "target, got \"",
                                 call.argument, "\"");
                return;
            }
            anim->ShowValue(*value);
        },
        lifetime());
}

void ValueScrollAnim::ShowValue(int scoreGot) {
    txt = gameObject().getComponent<engine::Text>();
    auto& tweens = engine().tweens();
    // Runs before the text is checked, so a running count stops even when no new one can start. It
    // finds the old tween by the owner set at the end.
    tweens.killTweensOwnedBy(this);
    if (!txt) {
        engine::logError("ValueScrollAnim on ", gameObject().name(), ": no text to count on");
        return;
    }
    // The tween runs a fraction from 0 to 1, so large values stay exact; whole values on the way
    // are cut toward zero, as the result pages' counters do.
    engine::Ref<engine::Text> text = txt;
    tweens
        .value(&gameObject(), 0.0f, 1.0f, duration,
               [text, scoreGot](float t) {
                   // The text may be destroyed while the tween runs; the Ref then tests false and
                   // the step does nothing.
                   if (!text) return;
                   // For 7, t = 0.5 gives 3.5 and shows 3; for -7 it shows -3. At t = 1 the value
                   // itself is written, without any rounding.
                   const int shown = t >= 1.0f ? scoreGot : int(std::trunc(double(scoreGot) * double(t)));
                   text->text = std::to_string(shown);
               })
        .setEase(engine::Ease::Linear)
        .setDelay(delay)
        .setOwner(this);
}

}  // namespace game
