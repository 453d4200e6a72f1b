/*
 * Connects the object's own Button to the subclass's BuyClicked; without a Button, an error is
 * logged instead.
 */
#include "services/LinkButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace game {

void LinkButton::onStart() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button) {
        engine::logError("link button ", gameObject().name(), ": no Button on its object");
        return;
    }
    // The token lets a click that comes after this component has ended be ignored.
    button->addListener([this, alive = lifetime().token()] {
        if (!alive.expired()) BuyClicked();
    });
}

}  // namespace game
