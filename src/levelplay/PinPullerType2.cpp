#include "levelplay/PinPullerType2.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "levelplay/PinHitArea.h"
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
        if (PinHitArea::pinAt(engine(), *point) == &gameObject()) {
            engine::logInfo(LogText::pinHits, gameObject().tag());
            pinTriggered = true;
            _switch = !_switch;
            PinTouch::acted();
            PinTouch::touched();
        } else if (!gameObject().compareTag(PinTouch::kPinTag) &&
                   PinTouch::hits(PinTouch::frontmostAt(engine(), *point), gameObject())) {
            // Touched, but not a pin: said in the log for whoever laid the level out.
            engine::logInfo(LogText::pinHits, gameObject().tag());
        }
    }

    if (pinTriggered) PinMover();
}

void PinPullerType2::PinMover() {
    // Angles blend as content wrote them (no wrapping), so the lever turns the way it was laid out.
    const float goal =
        _switch ? (targetPoint ? targetPoint->transform().rotation() : transform().rotation()) : originAngles;
    // The step is a share of the remaining angle, so the turn slows near the goal: with a frame of
    // 0.016 s, t is 0.16 and a lever at 0 heading for 90 moves to 14.4. The clamp makes a frame
    // longer than 0.1 s land on the goal instead of overshooting it.
    const float t = std::clamp(kTurnRate * engine().clock().deltaTime(), 0.0f, 1.0f);
    const float current = transform().rotation();
    transform().setRotation(current + (goal - current) * t);
}

}  // namespace game
