/*
 * Solid and trigger contacts both end in touched, which schedules the removal of both bombs but
 * requests the blast effect and the sound at the first contact.
 */
#include "levelplay/Bomb.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "feedback/EventSound.h"
#include "feedback/SoundTable.h"
#include "levelplay/GameManager.h"

namespace game {

void Bomb::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    touched(*collision.gameObject, collision.gameObject->transform().position());
}

void Bomb::onTriggerEnter(engine::Collider& other) {
    touched(other.gameObject(), other.gameObject().transform().position());
}

void Bomb::touched(engine::GameObject& other, engine::Vec2 otherPosition) {
    if (!other.compareTag("Bomb") || &other == &gameObject()) return;
    // The list belongs to this bomb alone: touching B, C and B again gives two blasts here, and B
    // keeps its own record of this one.
    if (std::find(seen_.begin(), seen_.end(), other.id()) != seen_.end()) return;
    seen_.push_back(other.id());
    world().destroy(&other, kFuseSeconds);
    world().destroy(&gameObject(), kFuseSeconds);
    if (GameManager* manager = GameManager::instance())
        GameManager::SpawnEffect(manager->blastEffect, otherPosition);
    EventSound::play(SoundClips::kBombBlast);
}

}  // namespace game
