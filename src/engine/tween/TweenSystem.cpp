/*
 * Creates tweens, steps them on each update() and takes their slots back. A factory call fills a
 * Tween from a free or new slot and appends it to active_; update() then steps the entries that
 * were there when the pass began, running callbacks as it goes. Ending a tween only sets dead_,
 * whether it finished, was killed or lost its target. The entry stays in active_ until recycle(),
 * at the end of update(), removes it, raises its generation and frees the slot.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

TweenSystem::TweenSystem(const Clock& clock) : clock_(clock) {}

TweenSystem::~TweenSystem() = default;

// slots_ owns each Tween on the heap, so the reference returned and the pointers in active_ stay
// good while the vectors grow. A reused slot comes with the defaults set by reset() and a raised
// generation.
Tween& TweenSystem::make(Tween::Kind kind, GameObject* target, float seconds) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = std::uint32_t(slots_.size());
        slots_.push_back(std::unique_ptr<Tween>(new Tween()));
        slots_.back()->system_ = this;
        slots_.back()->slot_ = slot;
        // Room to recycle every slot without growing during a pass.
        free_.reserve(slots_.size());
        active_.reserve(slots_.size());
    }
    Tween& t = *slots_[slot];
    t.dead_ = false;
    t.kind_ = kind;
    t.target_.reset(target);
    t.duration_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    t.ease_ = defaultEase_;
    // update() skips a tween in the frame it was made, so its first step comes in a later frame.
    t.createdFrame_ = clock_.frameCount();
    active_.push_back(&t);
    return t;
}

// Hands back a real tween that is already dead, so the chain of settings after a failed call still
// has an object to work on. It is never stepped, its handle reads inactive, and update() recycles
// it.
Tween& TweenSystem::inert(const char* call, const char* why) {
    logError("tween ", call, ": ", why, "; nothing is animated");
    Tween& t = make(Tween::Kind::Value, nullptr, 0);
    t.dead_ = true;
    return t;
}

Tween& TweenSystem::toVector(const char* call, Tween::Kind kind, GameObject* target, Vec2 to, float seconds) {
    if (!target) return inert(call, "no target object");
    Tween& t = make(kind, target, seconds);
    t.endV_ = to;
    return t;
}

Tween& TweenSystem::toValue(const char* call, Tween::Kind kind, GameObject* target, float to, float seconds) {
    if (!target) return inert(call, "no target object");
    Tween& t = make(kind, target, seconds);
    t.endF_ = to;
    return t;
}

Tween& TweenSystem::move(GameObject* target, Vec2 to, float seconds) {
    return toVector("move", Tween::Kind::Move, target, to, seconds);
}

Tween& TweenSystem::moveLocal(GameObject* target, Vec2 to, float seconds) {
    return toVector("moveLocal", Tween::Kind::MoveLocal, target, to, seconds);
}

Tween& TweenSystem::moveX(GameObject* target, float x, float seconds) {
    return toValue("moveX", Tween::Kind::MoveX, target, x, seconds);
}

Tween& TweenSystem::moveY(GameObject* target, float y, float seconds) {
    return toValue("moveY", Tween::Kind::MoveY, target, y, seconds);
}

Tween& TweenSystem::moveLocalX(GameObject* target, float x, float seconds) {
    return toValue("moveLocalX", Tween::Kind::MoveLocalX, target, x, seconds);
}

Tween& TweenSystem::moveLocalY(GameObject* target, float y, float seconds) {
    return toValue("moveLocalY", Tween::Kind::MoveLocalY, target, y, seconds);
}

Tween& TweenSystem::scale(GameObject* target, Vec2 to, float seconds) {
    return toVector("scale", Tween::Kind::Scale, target, to, seconds);
}

Tween& TweenSystem::rotate(GameObject* target, float degrees, float seconds) {
    return toValue("rotate", Tween::Kind::Rotate, target, degrees, seconds);
}

namespace {
Colorable* firstColorable(const GameObject& object) {
    return object.getComponent<Colorable>();
}
}  // namespace

Tween& TweenSystem::color(GameObject* target, Color to, float seconds) {
    if (!target) return inert("color", "no target object");
    Colorable* c = firstColorable(*target);
    if (!c) return inert("color", ("object \"" + target->name() + "\" has no colourable component").c_str());
    return color(c, target, to, seconds);
}

Tween& TweenSystem::color(Colorable* colorable, GameObject* owner, Color to, float seconds) {
    if (!colorable || !owner) return inert("color", "no colourable or no owner object");
    Tween& t = make(Tween::Kind::Color, owner, seconds);
    t.colorable_ = colorable;
    // Only a Component has a lifetime token to watch here; any other colourable must stay alive
    // until the tween ends.
    if (auto* component = dynamic_cast<Component*>(colorable)) {
        t.colorableAlive_ = component->lifetime().token();
        t.colorableGuarded_ = true;
    }
    t.endC_ = to;
    return t;
}

Tween& TweenSystem::alpha(GameObject* target, float to, float seconds) {
    if (!target) return inert("alpha", "no target object");
    Colorable* c = firstColorable(*target);
    if (!c) return inert("alpha", ("object \"" + target->name() + "\" has no colourable component").c_str());
    return alpha(c, target, to, seconds);
}

Tween& TweenSystem::alpha(Colorable* colorable, GameObject* owner, float to, float seconds) {
    if (!colorable || !owner) return inert("alpha", "no colourable or no owner object");
    Tween& t = make(Tween::Kind::Alpha, owner, seconds);
    t.colorable_ = colorable;
    if (auto* component = dynamic_cast<Component*>(colorable)) {
        t.colorableAlive_ = component->lifetime().token();
        t.colorableGuarded_ = true;
    }
    t.endF_ = to;
    return t;
}

// The owner is not changed; it decides how long the tween may live and which target it counts
// under. Both ends are given, so the start is marked as captured.
Tween& TweenSystem::value(GameObject* owner, float from, float to, float seconds,
                          std::function<void(float)> onStep) {
    if (!owner) return inert("value", "no owner object");
    Tween& t = make(Tween::Kind::Value, owner, seconds);
    t.startF_ = from;
    t.endF_ = to;
    t.reported_ = from;
    t.captured_ = true;
    t.onUpdate_ = std::move(onStep);
    return t;
}

Tween& TweenSystem::punchScale(GameObject* target, Vec2 amount, float seconds, int vibrato,
                               float elasticity) {
    if (!target) return inert("punchScale", "no target object");
    Tween& t = make(Tween::Kind::PunchScale, target, seconds);
    t.endV_ = amount;
    t.ease_ = Ease::Linear;
    // At least a kick and a return, whatever the vibrato and duration.
    const float swings = std::isfinite(seconds) ? float(std::max(0, vibrato)) * t.duration_ : 0.0f;
    // Vibrato counts swings per second: 10 over 0.5 s gives 5, while 3 over 0.3 s gives 0.9 and is
    // raised to 2.
    t.punchSwings_ = std::clamp(int(swings), 2, 1000);
    t.elasticity_ = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    return t;
}

Tween* TweenSystem::find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    Tween* t = slots_[slot].get();
    // A dead tween counts as gone even before its slot is recycled; after that the raised
    // generation keeps old handles out.
    return (t->generation_ == generation && !t->dead_) ? t : nullptr;
}

void TweenSystem::update(float dt, float unscaledDt) {
    if (updating_) return;  // a callback advancing the tweens again would step them twice
    updating_ = true;
    const std::uint64_t frame = clock_.frameCount();
    // Tweens a callback makes land past `n` and wait for the next frame.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Looked up by index each time, since a callback that makes a tween can move the storage
        // of active_.
        Tween& t = *active_[i];
        if (t.dead_ || t.createdFrame_ == frame) continue;
        step(t, t.unscaled_ ? unscaledDt : dt);
    }
    updating_ = false;
    recycle();
}

void TweenSystem::step(Tween& t, float dt) {
    if (!t.alive()) {
        t.dead_ = true;  // target gone: nothing to put in an end state, no completion
        return;
    }
    // Checked after alive(), so a paused tween that lost its target is still removed, and before
    // the clock moves, so a pause also holds the delay.
    if (t.paused_) return;
    t.elapsed_ += dt;
    if (t.elapsed_ < t.delay_) return;
    if (!t.started_) {
        t.started_ = true;
        if (!t.captured_) t.captureStart();
    }
    const double duration = t.duration_;
    double run = t.elapsed_ - t.delay_;
    // A zero duration finishes on its first step past the delay even when looping for ever, which
    // keeps it out of the divisions below. With a duration of 1 and 3 loops, run = 3.2 finishes.
    if (duration <= 0 || (t.loops_ > 0 && run >= duration * t.loops_)) {
        finish(t);
        return;
    }
    const bool yoyo = t.loopType_ == LoopType::Yoyo;
    if (t.loops_ < 0) {
        // Endless: keep the clock within one period (two legs for yoyo) so precision never drifts,
        // carrying the overshoot of a long frame into the next loop.
        const double period = yoyo ? 2 * duration : duration;
        // With 1 s yoyo legs the period is 2, so run = 2.3 becomes 0.3, on a forward leg as
        // before.
        if (run >= period) {
            run = std::fmod(run, period);
            t.elapsed_ = t.delay_ + run;
        }
    }
    // For a duration of 1, run = 1.25 is loop 1 at x = 0.25; a yoyo is then on its way back and is
    // placed at 0.75.
    const double loop = std::floor(run / duration);
    const float x = float((run - loop * duration) / duration);
    const bool back = yoyo && std::fmod(loop, 2.0) == 1.0;
    t.applyAt(back ? 1 - x : x);
    if (t.onUpdate_) t.onUpdate_(t.reported_);
}

void TweenSystem::finish(Tween& t) {
    // Ended before its callbacks run, so a callback that kills or completes it again does nothing.
    t.dead_ = true;
    t.applyEnd();
    if (t.onUpdate_) t.onUpdate_(t.reported_);
    // The slot is not free yet, so a tween made here cannot take over the one whose callback is
    // running.
    if (t.onComplete_) t.onComplete_();
}

// Asking for completion when the target is gone only marks the tween dead, with no end state and
// no callbacks.
void TweenSystem::end(Tween& t, bool complete) {
    if (t.dead_) return;
    if (complete && t.alive())
        finish(t);
    else
        t.dead_ = true;
}

template <class Match>
std::size_t TweenSystem::killWhere(Match match, bool complete) {
    // Only the tweens there at the call: completion actions may add more (past `n`), and those live.
    std::size_t ended = 0;
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *active_[i];
        if (t.dead_ || !match(t)) continue;
        end(t, complete);
        ++ended;
    }
    return ended;
}

std::size_t TweenSystem::killTweensOf(const GameObject* target, bool complete) {
    if (!target) return 0;
    return killWhere([target](const Tween& t) { return t.target_.get() == target; }, complete);
}

std::size_t TweenSystem::killTweensOwnedBy(const Component* owner, bool complete) {
    if (!owner) return 0;
    // A new component can sit at a destroyed owner's address; the expired token keeps the old
    // owner's tweens from being taken for the new one's.
    return killWhere([owner](const Tween& t) { return t.owner_ == owner && !t.ownerAlive_.expired(); },
                     complete);
}

void TweenSystem::killAll(bool complete) {
    killWhere([](const Tween&) { return true; }, complete);
}

std::size_t TweenSystem::pause(const GameObject* target) {
    std::size_t n = 0;
    if (!target) return 0;
    for (Tween* t : active_)
        if (!t->dead_ && t->target_.get() == target) {
            t->paused_ = true;
            ++n;
        }
    return n;
}

std::size_t TweenSystem::resume(const GameObject* target) {
    std::size_t n = 0;
    if (!target) return 0;
    for (Tween* t : active_)
        if (!t->dead_ && t->target_.get() == target) {
            t->paused_ = false;
            ++n;
        }
    return n;
}

bool TweenSystem::isTweening(const GameObject* target) const {
    return count(target) > 0;
}

std::size_t TweenSystem::count() const {
    // alive() is asked as well, because a target may have gone since the last update() without its
    // tween being marked dead yet.
    return std::size_t(std::count_if(active_.begin(), active_.end(),
                                     [](const Tween* t) { return !t->dead_ && t->alive(); }));
}

std::size_t TweenSystem::count(const GameObject* target) const {
    if (!target) return 0;
    return std::size_t(std::count_if(active_.begin(), active_.end(), [target](const Tween* t) {
        return !t->dead_ && t->target_.get() == target && t->alive();
    }));
}

void TweenSystem::recycle() {
    for (Tween* t : active_)
        if (t->dead_) {
            const std::uint32_t generation = t->generation_ + 1;
            t->reset();
            // reset() cleared the mark, and the erase below needs it to find this entry.
            t->dead_ = true;
            t->generation_ = generation;
            free_.push_back(t->slot_);
        }
    // The order of the rest is kept, so tweens step in the order they were made, and of two that
    // write the same property in a frame the later one wins.
    std::erase_if(active_, [](const Tween* t) { return t->dead_; });
}

}  // namespace engine
