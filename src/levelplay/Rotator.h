#pragma once
#include "engine/core/Component.h"

namespace game {

// Spins its object about its own axes, `rotationSpeed` × 50 degrees a second per unit of `Axis`,
// once `beginDelay` seconds have passed. The picture is flat, so only the z part turns it; x and y
// would turn it out of the screen and are not drawn.
class Rotator : public engine::Component {
  public:
    static constexpr float kDegreesPerSpeed = 50.0f;

    // Axis of a turn with a weight per axis, as levels give it.
    struct Vector3 {
        float x = 0, y = 0, z = 0;
    };

    float rotationSpeed = 0;
    // Set: the rotator does nothing.
    bool gameDependent = false;
    Vector3 Axis{};
    float beginDelay = 0;
    // Seconds counted so far.
    float delay = 0;
    // Turning has started.
    bool _enabled = false;

  protected:
    void onUpdate(float dt) override;
};

}  // namespace game
