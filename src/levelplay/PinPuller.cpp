#include "levelplay/PinPuller.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "levelplay/PinHitArea.h"
#include "levelplay/PinTouch.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"

namespace game {

namespace {

// Returns `to` itself when the step would reach or pass it, so a pin lands exactly and does not
// jitter around its goal. The tiny length test also keeps the division away from zero. From (0, 0)
// to (3, 4) with maxStep 1 the length is 5, so the result is (0.6, 0.8).
engine::Vec2 moveTowards(engine::Vec2 from, engine::Vec2 to, float maxStep) {
    const engine::Vec2 d = to - from;
    const float length = d.length();
    if (length <= maxStep || length < 1e-9f) return to;
    return from + d * (maxStep / length);
}

}  // namespace

// The test against `first` wins, so swapped bounds throw the value to an end: limit(5, 8, 2) gives
// 8 and limit(9, 8, 2) gives 2.
float PinPuller::limit(float value, float first, float second) {
    if (value < first) return first;
    if (value > second) return second;
    return value;
}

// The y bounds are passed in the other order because the track runs down, which makes end.y the
// smaller one. With orig (0, 5) and end (3, 5), the point (4, 6) becomes (3, 5).
engine::Vec2 PinPuller::limitToTrack(engine::Vec2 p) const {
    if (!dragOrig || !dragEnd) return p;
    const engine::Vec2 orig = dragOrig->transform().position();
    const engine::Vec2 end = dragEnd->transform().position();
    return {limit(p.x, orig.x, end.x), limit(p.y, end.y, orig.y)};
}

void PinPuller::onStart() {
    originPos = transform().position();
    if (carrier) carrierOriginPos = carrier->transform().position();
    if (_pinType != dragger) {
        if (!targetPoint)
            engine::logError("PinPuller ", gameObject().name(),
                             ": no targetPoint; a pull does not move it out");
        return;
    }

    trackUsable_ = dragOrig && dragEnd;
    if (!trackUsable_) {
        engine::logError("PinPuller ", gameObject().name(),
                         ": a dragger needs dragOrig and dragEnd; it stays put");
        return;
    }
    const engine::Vec2 orig = dragOrig->transform().position();
    const engine::Vec2 end = dragEnd->transform().position();
    moveDirection = (end - originPos).normalized();
    cue_.show(*this, gameObject().getComponent<engine::ShapeRenderer>(), originPos, end);
    // Decided once, from where the pin starts: tested against the pin's current x, a pin dragged
    // onto the target's x would switch axis mid-drag and jump back.
    if (targetPoint)
        horizontalTrack_ = targetPoint->transform().position().x != originPos.x;
    else
        horizontalTrack_ = std::fabs(moveDirection.x) > std::fabs(moveDirection.y);
    if (end.x < orig.x || end.y > orig.y)
        engine::logWarning("PinPuller ", gameObject().name(),
                           ": the track must run right or down from dragOrig to dragEnd, or the pin snaps "
                           "to its ends");
}

void PinPuller::onUpdate(float) {
    if (!LevelPlayState::gameActive) {
        // A drag does not survive the end of play: the release may come while play is off.
        if (dragStarted) endDrag(false);
        return;
    }

    if (_pinType == puller && !isPinFrozen && pressedOnThisPin()) {
        PinTouch::touched();
        PinPulled();
        if (linkPin && linkPin.get() != this) linkPin->PinPulled();
        if (pinToFreeze) pinToFreeze->FreezeTo(freezePinToOrigin);
    }

    if (_pinType == puller && pinTriggered) PinMover();
    if (_pinType == dragger) PinDragger();
}

void PinPuller::onFixedUpdate(float dt) {
    if (!steerBody_) return;
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    // Steering ends when there is no body to steer or no time step to divide by; the next
    // placeDragged call on a dynamic body starts it again.
    if (!body || !body->hasBody() || dt <= 0) {
        steerBody_ = false;
        return;
    }
    // Reach the dragged point in this step, whatever the frame rate.
    const engine::Vec2 v = (steerTarget_ - body->position()) / dt;
    engine::logDebug("req Vel ", PinTouch::format(v));
    body->setVelocity(v);
}

bool PinPuller::pressedOnThisPin() const {
    // Once per press, however many of the pin's colliders lie under the pointer, and only for the
    // pin nearest to it.
    return PinHitArea::pressedPin(engine()) == &gameObject();
}

void PinPuller::PinPulled() {
    engine::logDesign(LogText::pinPulled);
    pinTriggered = true;
    _switch = !_switch;
    PinTouch::acted();
}

void PinPuller::FreezeTo(bool toOrigin) {
    engine::logInfo(LogText::pinFrozenTo, toOrigin ? "True" : "False");
    pinTriggered = true;
    isPinFrozen = true;
    _switch = !toOrigin;
}

void PinPuller::PinMover() {
    const float step = kMoveSpeed * engine().clock().deltaTime();
    engine::Transform& t = transform();
    if (_switch) {
        if (targetPoint) t.setPosition(moveTowards(t.position(), targetPoint->transform().position(), step));
        if (carrier && carrierTargetPoint)
            carrier->transform().setPosition(moveTowards(carrier->transform().position(),
                                                         carrierTargetPoint->transform().position(), step));
    } else {
        t.setPosition(moveTowards(t.position(), originPos, step));
        if (carrier)
            carrier->transform().setPosition(
                moveTowards(carrier->transform().position(), carrierOriginPos, step));
    }
}

engine::Vec2 PinPuller::pointerPixels() const {
    engine::Input* input = PinTouch::input(engine());
    const engine::Vec2 canvas = input ? input->pointerPosition() : engine::Vec2{};
    engine::Camera* camera = engine::Camera::main();
    const float height = camera ? camera->canvasDimensions().y : 1920.0f;
    // Only differences between two of these positions are used, so the height cancels out as long
    // as it stays the same during a drag.
    return {canvas.x, height - canvas.y};
}

void PinPuller::PinDragger() {
    engine::Input* input = PinTouch::input(engine());
    if (!input || !trackUsable_) return;

    if (pressedOnThisPin()) {
        engine::logInfo(LogText::pinDragDirection, PinTouch::format(moveDirection));
        PinTouch::touched();
        dragStarted = true;
        initPos = pointerPixels();
        pressPixels_ = initPos;
        cue_.grab();
        defaultPos = transform().position();
    }

    if (input->pointerHeld() && dragStarted) {
        const engine::Vec2 pointer = pointerPixels();
        if (horizontalTrack_) {
            draggedDistance = initPos.x - pointer.x;
            speed = kHorizontalDragSpeed;
        } else {
            draggedDistance = initPos.y - pointer.y;
        }
        placeDragged(limitToTrack(defaultPos + moveDirection * (draggedDistance * speed)));
    }

    if (input->pointerReleased()) {
        if (dragStarted) {
            PinTouch::finishHelp();
            endDrag(true);
        }
        dragStarted = false;
    } else if (dragStarted && !input->pointerHeld()) {
        // The press ended out of sight (a screen over the level held the input): the drag is over,
        // or the next press anywhere would carry on dragging this pin.
        endDrag(false);
    }
}

void PinPuller::endDrag(bool released) {
    dragStarted = false;
    endBodyDrag();
    cue_.release();
    // Let go where it was pressed: a tap on a pin that only drags. It says so.
    if (released && (pointerPixels() - pressPixels_).length() < kTapPixels) cue_.wiggle();
}

void PinPuller::placeDragged(engine::Vec2 target) {
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (!body || !body->hasBody()) {
        transform().setPosition(target);
        return;
    }
    switch (body->bodyType()) {
        case engine::BodyType::Kinematic:
            // Driven there in the next step, pushing what is in the way.
            body->movePosition(target);
            break;
        case engine::BodyType::Dynamic:
            steerBody_ = true;
            steerTarget_ = target;
            break;
        case engine::BodyType::Static:
            transform().setPosition(target);
            break;
    }
}

void PinPuller::endBodyDrag() {
    // Does nothing unless a dynamic body was being steered, so other pins keep their velocity.
    if (!steerBody_) return;
    steerBody_ = false;
    // Left where it was dragged, not thrown.
    if (auto* body = gameObject().getComponent<engine::Rigidbody>(); body && body->hasBody())
        body->setVelocity({});
}

}  // namespace game
