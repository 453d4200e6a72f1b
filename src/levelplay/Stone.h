#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class ParticleEffect;
class Task;
}  // namespace engine

namespace game {

// A falling stone: breaks "Glass" (and vanishes 1 s later) and "Glass wood" (and goes on), and is
// shoved along its own right direction when a pin hits it.
class Stone : public engine::Component {
  public:
    static constexpr double kGlassSeconds = 1.0;
    // A broken glass object is removed this long after the hit.
    static constexpr double kBrokenGlassSeconds = 2.0;
    // The particles are set free this long before the stone goes, and live on after it.
    static constexpr double kParticleLead = 0.25;
    static constexpr double kParticleLinger = 1.5;

    float velocityOnHit = 2.0f;
    // The first particle effect below the stone, found when it starts.
    engine::Ref<engine::ParticleEffect> particles;

    // Removes the stone t seconds from now, its particles playing at the end. A later call that
    // would end no sooner than the one running is ignored.
    void DestroyMe(float t);

    // Plays the glass's particles, hides its sprite, switches its colliders off, removes it 2 s later.
    void BreakGlass(engine::GameObject& glass, engine::Collider* hit);

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

  protected:
    void onStart() override;

  private:
    void touched(engine::GameObject& other, engine::Collider* hit);
    engine::Task destroySequence(double t);

    double destroyAt_ = -1;
};

}  // namespace game
