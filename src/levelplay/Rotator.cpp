#include "levelplay/Rotator.h"

#include "engine/core/Transform.h"

namespace game {

void Rotator::onUpdate(float dt) {
    if (gameDependent) return;
    delay += dt;
    if (delay >= beginDelay) _enabled = true;
    if (!_enabled) return;
    // Only the z turn shows in the plane.
    const float degrees = Axis.z * (rotationSpeed * kDegreesPerSpeed * dt);
    transform().setLocalRotation(transform().localRotation() + degrees);
}

}  // namespace game
