#include "levelplay/PinPullerType2.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "levelplay/PinTouch.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"

namespace game {

void PinPullerType2::onStart() {
    originAngles = transform().rotation();
}

void PinPullerType2::onUpdate(float) {
    if (!LevelPlayState::gameActive) return;

    if (const auto point = PinTouch::pressedWorldPoint(engine())) {
        engine::Collider* first = PinTouch::frontmostAt(engine(), *point);
        if (PinTouch::hits(first, gameObject())) {
            engine::logInfo(LogText::pinHits, gameObject().tag());
            if (gameObject().compareTag(PinTouch::kPinTag)) {
                pinTriggered = true;
                _switch = !_switch;
                PinTouch::acted();
            }
        }
    }

    if (pinTriggered) PinMover();
}

void PinPullerType2::PinMover() {
    // Angles blend as content wrote them (no wrapping), so the lever turns the way it was laid out.
    const float goal =
        _switch ? (targetPoint ? targetPoint->transform().rotation() : transform().rotation()) : originAngles;
    const float t = std::clamp(kTurnRate * engine().clock().deltaTime(), 0.0f, 1.0f);
    const float current = transform().rotation();
    transform().setRotation(current + (goal - current) * t);
}

}  // namespace game
