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
    engine::GameObject* water =
        collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    if (!water || water->layer() != kWaterLayer) return;
    if (GameManager::Instance)
        GameManager::SpawnEffect(GameManager::Instance->lavaWaterContactEffect,
                                 water->transform().position());
    world().destroy(&gameObject(), kBurnDelay);
    world().destroy(water, kBurnDelay);
    if (SoundManager::obj && !SoundManager::obj->IsSource2Playing())
        SoundManager::obj->PlaySource2Clip(SoundClips::kLavaMeetsWater, 0);
}

}  // namespace game
