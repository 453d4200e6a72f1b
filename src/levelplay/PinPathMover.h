#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace game {

// A pin whose tap sends another object along a path of points, and a second tap sends it back.
// The arrow keys move it too. Movement is a fixed distance per frame.
class PinPathMover : public engine::Component {
  public:
    // Closer than this to a path point counts as there.
    static constexpr float kArriveDistance = 0.1f;

    std::vector<engine::Ref<engine::GameObject>> pathPoints;
    // World positions of pathPoints, taken when the pin starts.
    std::vector<engine::Vec2> path;
    // The object that travels.
    engine::Ref<engine::GameObject> pathMoveObj;
    // Last direction of travel.
    engine::Vec2 direction{};
    // The path point being approached.
    int myPathIndex = 0;
    // World units per frame.
    float speed = 0.2f;
    bool pinTriggered = false;
    // true = forward.
    bool _switch = false;
    // Turn the travelling object to face where it goes.
    bool pathOrientation = false;

    void PinPulled();
    // One frame toward the next point forward / backward.
    void MoveForward();
    void MoveBackwards();

  protected:
    void onStart() override;
    void onUpdate(float dt) override;

  private:
    // Moves one frame toward path[myPathIndex]; true on arrival.
    bool stepToward(float faceOffsetDegrees);

    // At an end of the path: further moves that way do nothing (and log nothing) until the
    // object moves the other way.
    bool atEnd_ = false, atStart_ = false;
    // 1 after a move forward, -1 after one backward, 0 before any.
    int lastDirection_ = 0;
};

}  // namespace game
