/*
 * Lets a button be pressed once per showing: a click disables it, and enabling the component again
 * restores it if ActiveOnEnable is set.
 */
#include "screens/PageBackButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "feedback/SoundManager.h"

namespace game {

void PageBackButton::onStart() {
    btn.reset(gameObject().getComponent<engine::Button>());
    if (btn && SoundManager::instance()) {
        // The listener tests self first, as the button may outlive this component.
        engine::Ref<PageBackButton> self(this);
        btn->addListener([self] {
            if (self) self->DisableBtn();
        });
    }
}

void PageBackButton::onEnable() {
    if (ActiveOnEnable && btn) btn->setInteractable(true);
}

void PageBackButton::DisableBtn() {
    if (btn) btn->setInteractable(false);
}

}  // namespace game
