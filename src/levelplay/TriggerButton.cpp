/*
 * Latches on the first contact with an object tagged "Stone", whether it arrives as a collision or
 * as a trigger. Both callbacks end in touched, which does the whole press.
 */
#include "levelplay/TriggerButton.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "feedback/EventSound.h"
#include "feedback/SoundTable.h"

namespace game {

void TriggerButton::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) touched(*collision.gameObject);
}

void TriggerButton::onTriggerEnter(engine::Collider& other) {
    touched(other.gameObject());
}

void TriggerButton::touched(engine::GameObject& other) {
    if (!other.compareTag("Stone") || pressed_) return;
    // Later contacts, from the same stone bouncing or from another, stop at the test above, so the
    // sound plays once and the body is freed once.
    pressed_ = true;
    EventSound::play(SoundClips::kPlatePressed);
    if (!buttonPressed.empty())
        if (auto* sprite = gameObject().getComponentInChildren<engine::SpriteRenderer>(true))
            sprite->sprite = buttonPressed;
    if (bodyToActive) bodyToActive->setKinematic(false);
}

}  // namespace game
