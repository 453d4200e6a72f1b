/*
 * Reacts to the first touch of water by marking both particles for delayed removal, with an effect
 * and a sound.
 */
#include "levelplay/LavaParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "levelplay/GameManager.h"

namespace game {

void LavaParticle::onCollisionEnter(const engine::Collision& collision) {
    // A collider may sit on a child, so the body's own object is preferred as the one to destroy.
    engine::GameObject* water =
        collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    if (!water || water->layer() != kWaterLayer) return;
    if (GameManager::instance())
        GameManager::SpawnEffect(GameManager::instance()->lavaWaterContactEffect,
                                 water->transform().position());
    world().destroy(&gameObject(), kBurnDelay);
    world().destroy(water, kBurnDelay);
    // Many particles can meet at once; checking the shared source keeps them from restarting the
    // clip.
    if (SoundManager::instance() && !SoundManager::instance()->IsSource2Playing())
        SoundManager::instance()->PlaySource2Clip(SoundClips::kLavaMeetsWater, 0);
}

}  // namespace game
