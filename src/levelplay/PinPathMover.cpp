/*
 * Carries another object along a list of points, one step per frame, and turns it round at each
 * tap. A press on this pin calls PinPulled, which flips _switch; while pinTriggered holds, each
 * update then runs MoveForward or MoveBackwards. Both share myPathIndex, the point being
 * approached, and stepToward, which moves the object and reports arrival. Stopping at an end
 * clears pinTriggered.
 */
#include "levelplay/PinPathMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "levelplay/PinHitArea.h"
#include "levelplay/PinTouch.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"

namespace game {

namespace {

// Signed shortest turn from a to b, in (-180, 180].
float deltaAngle(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void PinPathMover::onStart() {
    path.clear();
    for (std::size_t i = 0; i < pathPoints.size(); ++i) {
        // Positions are copied once, so moving a point later does not change the path. A missing
        // point closes the gap, and myPathIndex counts only the points kept.
        if (pathPoints[i])
            path.push_back(pathPoints[i]->transform().position());
        else
            engine::logError("PinPathMover ", gameObject().name(), ": path point ", i,
                             " is missing; left out");
    }
    if (path.empty() || !pathMoveObj)
        engine::logError("PinPathMover ", gameObject().name(),
                         ": no path or no object to move; taps do nothing");
}

void PinPathMover::onUpdate(float) {
    if (!LevelPlayState::gameActive) return;

    if (const auto point = PinTouch::pressedWorldPoint(engine())) {
        engine::Camera* camera = engine::Camera::main();
        engine::logInfo(LogText::pinHitCheck, camera ? camera->gameObject().name() : std::string());
        if (PinHitArea::pinAt(engine(), *point) == &gameObject()) {
            engine::logInfo(LogText::pinHits, gameObject().tag());
            PinPulled();
            PinTouch::touched();
        } else if (!gameObject().compareTag(PinTouch::kPinTag) &&
                   PinTouch::hits(PinTouch::frontmostAt(engine(), *point), gameObject())) {
            // pinAt never returns an object without the pin tag, so a hit on one is logged and
            // moves nothing.
            engine::logInfo(LogText::pinHits, gameObject().tag());
        }
    }

    if (pinTriggered) {
        if (_switch)
            MoveForward();
        else
            MoveBackwards();
    }

    // A held key steps the object even when no tap has triggered it.
    if (engine::Input* input = PinTouch::input(engine())) {
        if (input->keyHeld(engine::Key::Right)) MoveForward();
        if (input->keyHeld(engine::Key::Left)) MoveBackwards();
    }
}

void PinPathMover::PinPulled() {
    pinTriggered = true;
    _switch = !_switch;
    PinTouch::acted();
}

// Moves one step toward the current point and returns whether it is reached. The offset of -180 on
// the way back keeps the object facing as it did going forward: moving left gives 180 - 180 = 0,
// the heading for moving right.
bool PinPathMover::stepToward(float faceOffsetDegrees) {
    engine::Transform& t = pathMoveObj->transform();
    const engine::Vec2 goal = path[static_cast<std::size_t>(myPathIndex)];
    const engine::Vec2 d = goal - t.position();
    const float distance = d.length();
    // Already on the point there is no direction to divide out, but arrival is still reported
    // below.
    if (distance > 1e-6f) {
        direction = d / distance;
        // A fixed distance per frame, but never past the point: an overshoot could rock back and
        // forth around it.
        t.setPosition(t.position() + direction * std::min(speed, distance));
        if (pathOrientation) {
            const float face = std::atan2(direction.y, direction.x) * 57.29578f + faceOffsetDegrees;
            const float current = t.rotation();
            // Speed doubles as the share of the remaining turn: at 0.1, a 90 degree difference
            // turns 9 degrees this frame.
            t.setRotation(current + deltaAngle(current, face) * std::clamp(speed, 0.0f, 1.0f));
        }
    }
    return engine::Vec2::distance(t.position(), goal) < kArriveDistance;
}

void PinPathMover::MoveForward() {
    if (path.empty() || !pathMoveObj || atEnd_) {
        pinTriggered = false;
        return;
    }
    const int last = static_cast<int>(path.size()) - 1;
    // Arriving at the last point leaves the index one past it, and the next call stops here. With
    // three points, 3 goes back to 2.
    if (myPathIndex > last) {
        engine::logInfo(LogText::pathIndexExceeds, myPathIndex);
        myPathIndex = last;
        pinTriggered = false;
        atEnd_ = true;
        return;
    }
    // Turning round between two points: the one to reach is now the one behind.
    if (lastDirection_ < 0) ++myPathIndex;
    lastDirection_ = 1;
    myPathIndex = std::clamp(myPathIndex, 0, last);
    atStart_ = false;
    if (stepToward(0.0f)) ++myPathIndex;
}

void PinPathMover::MoveBackwards() {
    if (path.empty() || !pathMoveObj || atStart_) {
        pinTriggered = false;
        return;
    }
    if (myPathIndex < 0) {
        engine::logInfo(LogText::pathIndexLesser, myPathIndex);
        myPathIndex = 0;
        pinTriggered = false;
        atStart_ = true;
        return;
    }
    if (lastDirection_ > 0) --myPathIndex;
    lastDirection_ = -1;
    // With a single point the turn above gives -1, which would read outside path; the clamp
    // restores 0.
    myPathIndex = std::clamp(myPathIndex, 0, static_cast<int>(path.size()) - 1);
    atEnd_ = false;
    if (stepToward(-180.0f)) --myPathIndex;
}

}  // namespace game
