#include "engine/ui/BackKeyTarget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

// Shown with a size: a scale of zero (a button growing in) leaves nothing a player could tap.
bool hasSizeOnScreen(const GameObject& o) {
    const UiFrame frame = UiLayout::frameOf(o);
    return frame.containsCanvasPoint(frame.canvasPoint(frame.rect.center()));
}

}  // namespace

Button* BackKeyTarget::buttonToPress() const {
    if (Button* b = button.get()) return b;
    return gameObject().getComponent<Button>();
}

BackKeyTarget::Outcome BackKeyTarget::takePress(const CommandRegistry& registry) {
    Button* b = buttonToPress();
    if (b && b->isActiveAndEnabled() && b->interactable() && hasSizeOnScreen(b->gameObject()) && b->click())
        return Outcome::Pressed;
    if (!commands.empty()) {
        for (const CommandBinding& binding : commands) registry.run(binding, &gameObject());
        return Outcome::Ran;
    }
    return Outcome::Held;
}

}  // namespace engine
