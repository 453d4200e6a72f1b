#pragma once
#include <cstdint>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEffect;
}

namespace game {

// Fills a reservoir with a grid of liquid particles when its level starts, and, as a spout,
// pours one particle every 0.05 s while enabled. The pipe goal enables it and sets the speed.
class WaterCreator : public engine::Component {
  public:
    enum class liquidType : std::int32_t { lava = 0, water = 1 };

    // One particle: sprite, circle collider and body, on layer 9 (water) or 11 (lava).
    engine::TemplateRef waterParticle;
    // Parent of the poured particles.
    engine::Ref<engine::GameObject> waterContainer;
    // Glow and smoke attached to one particle of a lava grid; none when unset.
    engine::Ref<engine::ParticleEffect> lavaParticleRef;
    engine::Ref<engine::ParticleEffect> lavaSmokeRef;
    liquidType _liquidType = liquidType::lava;
    int rows = 0;
    int columns = 0;
    // Water falls at GScale x 6 gravity.
    int GScale = 1;
    // Time since the last poured particle.
    float interval = 0;
    float velocityFactor = 3;
    bool isPipe = true;

    static constexpr float kPourInterval = 0.05f;
    static constexpr double kPouredLifetime = 5.0;

    // Builds the grid of rows x columns copies below this object (the level start does this).
    void CreateGrid();
    // One poured particle at this object's position, moving along its right direction.
    engine::GameObject* Pour();

  protected:
    void onStart() override;
    void onUpdate(float dt) override;
};

}  // namespace game
