#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A lever pin: a tap turns it between its start angle and the angle of targetPoint, and back.
// Only acts while play is active; another collider in front of it hides it from the tap.
class PinPullerType2 : public engine::Component {
  public:
    // Blend factor per second of the turn toward the goal angle.
    static constexpr float kTurnRate = 10.0f;

    // The pin's rotation (degrees) when it starts.
    float originAngles = 0;
    bool pinTriggered = false;
    // Its rotation is the "out" angle.
    engine::Ref<engine::GameObject> targetPoint;
    // Current goal: true = out (targetPoint's angle), false = in (originAngles).
    bool _switch = false;

    // One frame of the turn toward the goal angle.
    void PinMover();

  protected:
    void onStart() override;
    void onUpdate(float dt) override;
};

}  // namespace game
