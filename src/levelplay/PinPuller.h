#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "levelplay/DragCue.h"

namespace game {

// A pin the player pulls out and pushes back with a tap (puller), or slides along a track by
// dragging it (dragger). Only acts while play is active. Linked enemies read `_switch`.
class PinPuller : public engine::Component {
  public:
    enum pinType : int { puller = 0, dragger = 1 };

    // World units per second of a pulled pin and its carrier.
    static constexpr float kMoveSpeed = 25.0f;
    // Drag factor on a horizontal track (world units per pixel, sign included).
    static constexpr float kHorizontalDragSpeed = -0.03f;

    // The "in" position, taken when the pin starts.
    engine::Vec2 originPos{};
    // Tapped at least once: moves toward its goal every frame.
    bool pinTriggered = false;
    // Pulled together with this pin.
    engine::Ref<PinPuller> linkPin;
    // Frozen when this pin is pulled, sent to its origin (freezePinToOrigin) or its target.
    engine::Ref<PinPuller> pinToFreeze;
    bool freezePinToOrigin = false;
    pinType _pinType = puller;
    // Taps are ignored.
    bool isPinFrozen = false;
    // Puller: the "out" position. Dragger: only tells a horizontal track from a vertical one.
    engine::Ref<engine::GameObject> targetPoint;
    engine::Ref<engine::GameObject> carrierTargetPoint;
    // Moves with the pin (a platform, a block).
    engine::Ref<engine::GameObject> carrier;
    // Dragger: the two ends of the track.
    engine::Ref<engine::GameObject> dragOrig, dragEnd;
    engine::Vec2 carrierOriginPos{};
    // Current goal: true = out (target), false = in (origin).
    bool _switch = false;
    bool dragStarted = false;
    // Pointer position (canvas pixels) and pin world position when the drag started.
    engine::Vec2 initPos{};
    engine::Vec2 defaultPos{};
    // Pointer travel along the track's axis since the drag started, in pixels.
    float draggedDistance = 0;
    // World units per pixel of drag.
    float speed = 0.03f;
    // Dragger: unit vector from the start position toward dragEnd.
    engine::Vec2 moveDirection{};

    // Toggles the pin's goal.
    void PinPulled();
    // Freezes the pin and sends it to its origin (true) or target (false).
    void FreezeTo(bool toOrigin);
    // One frame of a puller's move toward its goal.
    void PinMover();
    // One frame of a dragger: start, follow and end of a drag.
    void PinDragger();

    // The limit applied to a value: `first` when below it, else `second` when above it, else
    // the value. With first > second a value snaps to one of them: tracks run right and down.
    static float limit(float value, float first, float second);
    // A position limited to the track between dragOrig and dragEnd.
    engine::Vec2 limitToTrack(engine::Vec2 p) const;
    // Whether the drag follows the pointer's x (else its y); decided when the pin starts.
    bool horizontalTrack() const { return horizontalTrack_; }
    // A dragger's hand, highlight and wiggle.
    const DragCue& dragCue() const { return cue_; }
    // A dragger released within this many canvas pixels of its press was tapped, not dragged.
    static constexpr float kTapPixels = 12.0f;

  protected:
    void onStart() override;
    void onFixedUpdate(float dt) override;
    void onUpdate(float dt) override;

  private:
    // This frame's press belongs to this pin (PinHitArea).
    bool pressedOnThisPin() const;
    // Where the pointer is in pixels with y up, as the drag math counts.
    engine::Vec2 pointerPixels() const;
    void placeDragged(engine::Vec2 target);
    void endBodyDrag();
    void endDrag(bool released);

    bool horizontalTrack_ = false;
    bool trackUsable_ = false;
    // A dynamic body being dragged is steered toward this point in the fixed steps.
    bool steerBody_ = false;
    engine::Vec2 steerTarget_{};
    DragCue cue_;
    engine::Vec2 pressPixels_{};
};

}  // namespace game
