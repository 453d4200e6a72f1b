#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Component;
class GameObject;
class TweenSystem;

// Restart jumps back to the start value at each loop; Yoyo plays forth, then back (rewinding the
// ease), and each leg counts as one loop: setLoops(2, Yoyo) goes there and back once.
enum class LoopType { Restart, Yoyo };

// One running animation of one property of a target object, driven by the TweenSystem as a
// function of normalised time. Made by the system's factory calls and configured in a chain:
//   tweens.move(obj, to, 1).setEase(Ease::OutBack).setDelay(0.2f).onComplete(fn);
// The reference is for that chain only; keep a TweenHandle (it converts implicitly) to reach the
// tween later.
class Tween {
  public:
    enum class Kind {
        Move,
        MoveLocal,
        MoveX,
        MoveY,
        MoveLocalX,
        MoveLocalY,
        Scale,
        Rotate,
        Color,
        Alpha,
        Value,
        PunchScale,
    };

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& setEase(Ease e);
    // Seconds before the tween starts; the start value is read when the delay is over.
    Tween& setDelay(float seconds);
    // loops: plays in all (1 = once, 0 counts as 1); any negative value (-1) loops for ever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time, so a time speed of 0 does not stop it.
    Tween& setUnscaled(bool on = true);
    // After the end state is applied: on finishing, or on a kill that completes.
    Tween& onComplete(std::function<void()> fn);
    // After each step. Value tweens get the value (this replaces the step function given to
    // value()); the others get the eased progress of the leg.
    Tween& onUpdate(std::function<void(float)> fn);
    // Turns the tween around at once: the target jumps to the given value and tweens back to the
    // value it has now. Value tweens swap their ends. Punches start and end at rest, so it does
    // not change them. Only before the tween has started.
    Tween& from();
    // The tween also ends, silently, when this component is destroyed, and
    // TweenSystem::killTweensOwnedBy reaches it.
    Tween& setOwner(const Component* owner);

    TweenHandle handle() const;
    operator TweenHandle() const { return handle(); }

    Kind kind() const { return kind_; }
    GameObject* target() const { return target_.get(); }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool isUnscaled() const { return unscaled_; }
    bool isPaused() const { return paused_; }

  private:
    friend class TweenSystem;
    friend class TweenHandle;

    Tween() = default;
    void reset();
    // The target object, its colourable and its owner are all still there.
    bool alive() const;
    void captureStart();
    // Puts the target at leg position x (0 = start, 1 = end) through the ease.
    void applyAt(float x);
    // The state the tween rests in after its last loop.
    void applyEnd();
    float punchOffset(float x) const;

    TweenSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;

    Kind kind_ = Kind::Value;
    Ref<GameObject> target_;
    Colorable* colorable_ = nullptr;
    std::weak_ptr<char> colorableAlive_;
    bool colorableGuarded_ = false;
    const Component* owner_ = nullptr;
    std::weak_ptr<char> ownerAlive_;

    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    bool unscaled_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool captured_ = false;
    bool dead_ = false;
    double elapsed_ = 0;  // since creation, delay included
    std::uint64_t createdFrame_ = 0;

    Vec2 startV_{}, endV_{};
    engine::Color startC_{}, endC_{};
    float startF_ = 0, endF_ = 0;
    int punchSwings_ = 2;
    float elasticity_ = 1;
    float reported_ = 0;

    std::function<void()> onComplete_;
    std::function<void(float)> onUpdate_;
};

}  // namespace engine
