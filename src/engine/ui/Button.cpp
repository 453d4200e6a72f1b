/*
 * Runs a button's click and paints its state as a tint. click() checks the state and hands over to
 * invokeClick(), which runs commands through the UI system's registry and then listeners, watching
 * a lifetime token because either may destroy the button.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Button::ListenerId Button::addListener(std::function<void()> listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::removeListener(ListenerId id) {
    // Ids are never handed out twice, so a stale id removes nothing.
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::removeAllListeners() {
    listeners_.clear();
}

bool Button::click() {
    if (!isActiveAndEnabled() || !interactable_) return false;
    invokeClick();
    return true;
}

void Button::invokeClick() {
    ++clicks_;
    const std::weak_ptr<char> alive = lifetime().token();
    // Copies: a command or listener may change the bindings, add or remove listeners, or destroy
    // the button; what was bound at the tap runs once.
    const std::vector<CommandBinding> bound = commands;
    if (!bound.empty()) {
        UiSystem* ui = UiSystem::of(engine());
        for (const CommandBinding& b : bound) {
            if (ui)
                ui->commands().run(b, &gameObject());
            else
                logError("button ", objectPath(gameObject()), " runs '", b.name,
                         "' but there is no UI system");
            // The local copies outlive the button, its members do not.
            if (alive.expired()) return;
        }
    }
    // Copied after the commands ran, so listeners they added or removed already count in this
    // click.
    const std::vector<Listener> calls = listeners_;
    for (const Listener& l : calls) {
        if (l.call) l.call();
        if (alive.expired()) return;
    }
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Button::applyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed.
    g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::onDisable() {
    // Dropped so the button does not come back enabled with an old press.
    pressed_ = false;
    applyTint();
}

}  // namespace engine
