/*
 * Lets a "Stone" contact, by collision or trigger, release the plank and start the stone's
 * removal. Further contacts do not prolong the stone's life, as DestroyMe() ignores a call that
 * would end no sooner than the running one.
 */
#include "levelplay/Wood.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "levelplay/Stone.h"

namespace game {

void Wood::onCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) touched(*collision.gameObject);
}

void Wood::onTriggerEnter(engine::Collider& other) {
    touched(other.gameObject());
}

void Wood::touched(engine::GameObject& other) {
    if (!other.compareTag("Stone")) return;
    if (auto* body = gameObject().getComponent<engine::Rigidbody>(); body && body->isKinematic())
        body->setKinematic(false);
    // The stone's collider may sit on a child of the stone.
    if (auto* stone = other.getComponentInParent<Stone>()) stone->DestroyMe(kStoneSeconds);
}

}  // namespace game
