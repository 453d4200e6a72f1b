#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// A kinematic plank that a stone sets falling; the stone breaks up 2 s later.
class Wood : public engine::Component {
  public:
    static constexpr float kStoneSeconds = 2.0f;

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void touched(engine::GameObject& other);
};

}  // namespace game
