#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class SpriteRenderer;
class Collider;
}  // namespace engine

namespace game {

// The level's fish. Its mood (animator "Happy"/"Sad") and movement are driven by GameManager;
// here are its looks and its contact rules: enemies and bombs lose the level, lava only burns.
class Fish : public engine::Component {
  public:
    // Every sprite below the fish, gathered when it becomes active.
    std::vector<engine::Ref<engine::SpriteRenderer>> bodies;
    // Off until the fish is happy.
    engine::Ref<engine::Collider> secondaryCollider;
    bool burnStarted = false;
    engine::Color burnClr{1, 0, 0, 1};

    // Every body sprite keeps its colour at opacity alpha.
    void AlphaFish(float alpha);
    void EnableSecondCollider();
    // Pulses the body sprites to burnClr and back, forever (once only).
    void Burn();

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

  protected:
    void onEnable() override;

  private:
    void collectBodies();
    void touched(engine::Collider& other, engine::Vec2 otherPosition);
};

}  // namespace game
