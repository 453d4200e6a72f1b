#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Clock;
class Component;
class GameObject;

// Runs every tween of the engine after the components' update. Tweens are keyed by their target
// object: a destroyed target ends its tweens silently, and the by-target calls stop, pause and
// resume them. Tweens step in the order they were made (a later tween of the same property wins).
// A tween made during a frame takes its first step in the next frame, so it lasts its full duration
// from the moment it was made. Game time by default; unscaled on request.
//
// Callbacks may start and kill tweens freely: tweens made during a step wait for the next frame,
// and ended tweens are recycled only after the whole pass. The pool of tweens and their callbacks
// is reused, so a steady state allocates nothing per frame.
class TweenSystem : public Subsystem {
  public:
    explicit TweenSystem(const Clock& clock);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // World position, local position, and one axis of either.
    Tween& move(GameObject* target, Vec2 to, float seconds);
    Tween& moveLocal(GameObject* target, Vec2 to, float seconds);
    Tween& moveX(GameObject* target, float x, float seconds);
    Tween& moveY(GameObject* target, float y, float seconds);
    Tween& moveLocalX(GameObject* target, float x, float seconds);
    Tween& moveLocalY(GameObject* target, float y, float seconds);
    // Local scale.
    Tween& scale(GameObject* target, Vec2 to, float seconds);
    Tween& scale(GameObject* target, float uniform, float seconds) {
        return scale(target, Vec2{uniform, uniform}, seconds);
    }
    // Local z rotation in degrees, interpolated as numbers (0 to 360 is one full turn).
    Tween& rotate(GameObject* target, float degrees, float seconds);
    // Colour (alpha included) or alpha alone of the target's first Colorable component, or of an
    // explicit Colorable belonging to `owner` (the key of the tween). A Colorable that is a
    // component ends the tween when it is destroyed; any other must live as long as its owner.
    Tween& color(GameObject* target, Color to, float seconds);
    Tween& color(Colorable* colorable, GameObject* owner, Color to, float seconds);
    Tween& alpha(GameObject* target, float to, float seconds);
    Tween& alpha(Colorable* colorable, GameObject* owner, float to, float seconds);
    // A number from `from` to `to`, reported to onStep after every step (the end value last).
    Tween& value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> onStep);
    // Kicks the local scale by `amount` and swings back to rest: about vibrato swings per second,
    // the back swings scaled by elasticity (0..1). Linear ease unless set otherwise.
    Tween& punchScale(GameObject* target, Vec2 amount, float seconds, int vibrato = 10, float elasticity = 1);

    // Ends every tween of the target that exists at the call. complete=true first puts each in its
    // end state and runs its completion action (tweens that action starts live on); complete=false
    // leaves the target where it stands. The end state of an endless tween is the end of a forward
    // leg. Returns how many ended.
    std::size_t killTweensOf(const GameObject* target, bool complete = false);
    std::size_t killTweensOwnedBy(const Component* owner, bool complete = false);
    void killAll(bool complete = false);
    // Pausing holds a tween where it is (its delay included); resuming carries on from there.
    std::size_t pause(const GameObject* target);
    std::size_t resume(const GameObject* target);
    // Any live tween of the target, paused ones included.
    bool isTweening(const GameObject* target) const;
    std::size_t count() const;
    std::size_t count(const GameObject* target) const;

    // Ease given to new tweens (punches excepted). OutQuad unless changed.
    Ease defaultEase() const { return defaultEase_; }
    void setDefaultEase(Ease e) { defaultEase_ = e; }

    void update(float dt, float unscaledDt) override;

  private:
    friend class Tween;
    friend class TweenHandle;

    Tween& make(Tween::Kind kind, GameObject* target, float seconds);
    // An inactive tween for bad calls (no target, no colourable), so a chain still compiles and runs.
    Tween& inert(const char* call, const char* why);
    // A tween of the object towards a vector (position, scale) or a single value (an axis, an angle).
    Tween& toVector(const char* call, Tween::Kind kind, GameObject* target, Vec2 to, float seconds);
    Tween& toValue(const char* call, Tween::Kind kind, GameObject* target, float to, float seconds);
    Tween* find(std::uint32_t slot, std::uint32_t generation) const;
    void step(Tween& t, float dt);
    void finish(Tween& t);
    void end(Tween& t, bool complete);
    template <class Match>
    std::size_t killWhere(Match match, bool complete);
    void recycle();

    const Clock& clock_;
    Ease defaultEase_ = Ease::OutQuad;
    std::vector<std::unique_ptr<Tween>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<Tween*> active_;  // in the order made
    bool updating_ = false;
    Lifetime lifetime_;  // handles check it, so they outlive the system safely
};

}  // namespace engine
