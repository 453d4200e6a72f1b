#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class Colorable;
class Component;
}  // namespace engine

namespace game {

// What tells a player that an object is dragged, not tapped: a hand that shows the drag until the
// player has dragged something once (saved "_dragLearned"), a lighter colour while it is held, and
// a wiggle along its way when it is only tapped. Owned by the object's component (its tweens are
// that component's); the hand is a child of the object's parent, so it leaves with the level.
class DragCue {
  public:
    static constexpr const char* kHandName = "DragHand";
    static constexpr const char* kHandSprite = "sprites/ui/hand.svg";
    // Seconds of one sweep of the hand from the object to where it should go, and back.
    static constexpr float kHandSweepSeconds = 1.1f;
    static constexpr float kWiggleSeconds = 0.45f;
    // World units of the wiggle's first swing.
    static constexpr float kWiggleUnits = 0.18f;
    // How much lighter a held object draws (share of the way to white).
    static constexpr float kHeldLighter = 0.45f;

    // Shows the hand sweeping from `from` toward `to` unless the player has dragged before.
    // `look` is what the highlight and the wiggle act on (its owner moves with it).
    void show(const engine::Component& owner, engine::Colorable* look, engine::Vec2 from, engine::Vec2 to);
    // The drag began: the hand goes for good, the object lights up.
    void grab();
    // The drag ended: its own colour again.
    void release();
    // A tap, not a drag: the object shakes along its way.
    void wiggle();

    bool handShown() const;
    bool held() const { return held_; }

  private:
    void hideHand();

    const engine::Component* owner_ = nullptr;
    engine::Ref<engine::GameObject> object_;
    engine::Ref<engine::GameObject> hand_;
    engine::Colorable* look_ = nullptr;
    // What lights up while held: the look and the object's knob, with their colours at rest.
    std::vector<std::pair<engine::Colorable*, engine::Color>> lit_;
    engine::Vec2 along_{1, 0};
    // How far the wiggle has the object's look moved now; a new wiggle goes on from there.
    std::shared_ptr<engine::Vec2> wiggled_ = std::make_shared<engine::Vec2>();
    bool held_ = false;
};

}  // namespace game
