/*
 * Destroys lava on entry and leaves objects on other layers alone.
 */
#include "levelplay/LavaDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "levelplay/GameManager.h"

namespace game {

void LavaDestroyer::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& lava = other.gameObject();
    if (lava.layer() != kLavaLayer) return;
    // With no controller in the scene the lava still goes, only without its effect.
    if (GameManager::instance())
        GameManager::SpawnEffect(GameManager::instance()->lavaWaterContactEffect,
                                 lava.transform().position());
    world().destroy(&lava);
}

}  // namespace game
