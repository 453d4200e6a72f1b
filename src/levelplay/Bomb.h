#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"

namespace game {

// Two bombs that touch both go off 1 s later; each shows a blast where the other one is, so a pair
// makes two blasts. Enemies and the fish handle bombs on their side.
class Bomb : public engine::Component {
  public:
    static constexpr double kFuseSeconds = 1.0;

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void touched(engine::GameObject& other, engine::Vec2 otherPosition);

    // Bombs already answered: one blast per pair however often they bounce.
    std::vector<std::uint64_t> seen_;
};

}  // namespace game
