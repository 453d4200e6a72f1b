/*
 * Holds one tween's settings and turns a position along its leg into a change of the target.
 * captureStart() reads the start value, applyAt() eases the position and writes the mix of start
 * and end, and applyEnd() picks the side to rest on. The start must be known before applyAt()
 * runs, and both reach through target_, so alive() has to hold first. reported_ carries the number
 * that onUpdate receives.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Exact at both ends, so a finished tween rests on its value and not a rounding away from it.
float mix(float a, float b, float p) {
    return p == 1.0f ? b : a + (b - a) * p;
}
Vec2 mix(Vec2 a, Vec2 b, float p) {
    return {mix(a.x, b.x, p), mix(a.y, b.y, p)};
}
Color mix(Color a, Color b, float p) {
    return {mix(a.r, b.r, p), mix(a.g, b.g, p), mix(a.b, b.b, p), mix(a.a, b.a, p)};
}

}  // namespace

Tween& Tween::setEase(Ease e) {
    ease_ = e;
    return *this;
}

// Negative delays and NaN become 0, and so does infinity, which would never run out.
Tween& Tween::setDelay(float seconds) {
    delay_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::setUnscaled(bool on) {
    unscaled_ = on;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void(float)> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

// With the target at x = 10, moveX to 50 followed by from() jumps to 50 and ends at 10.
// captureStart() marks the start as captured, so it is not read again after a delay.
Tween& Tween::from() {
    if (started_ || dead_ || !alive()) return *this;
    switch (kind_) {
        case Kind::PunchScale:
            return *this;
        case Kind::Value:
            std::swap(startF_, endF_);
            return *this;
        default:
            break;
    }
    // The value asked for becomes the start; where the target is now becomes the end.
    const Vec2 givenV = endV_;
    const Color givenC = endC_;
    const float givenF = endF_;
    captureStart();
    endV_ = startV_;
    endC_ = startC_;
    endF_ = startF_;
    startV_ = givenV;
    startC_ = givenC;
    startF_ = givenF;
    applyAt(0);
    return *this;
}

Tween& Tween::setOwner(const Component* owner) {
    owner_ = owner;
    ownerAlive_ = owner ? owner->lifetime().token() : std::weak_ptr<char>();
    return *this;
}

TweenHandle Tween::handle() const {
    return TweenHandle(system_, system_->lifetime_.token(), slot_, generation_);
}

// Puts the settings back to their defaults but leaves system_, slot_ and generation_, which belong
// to the slot. make() fills in only a few fields, so a new field missed here would carry over into
// the slot's next tween.
void Tween::reset() {
    kind_ = Kind::Value;
    target_.reset();
    colorable_ = nullptr;
    colorableAlive_.reset();
    colorableGuarded_ = false;
    owner_ = nullptr;
    ownerAlive_.reset();
    duration_ = delay_ = 0;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    ease_ = Ease::Linear;
    unscaled_ = paused_ = started_ = captured_ = dead_ = false;
    elapsed_ = 0;
    createdFrame_ = 0;
    startV_ = endV_ = {};
    startC_ = endC_ = {};
    startF_ = endF_ = 0;
    punchSwings_ = 2;
    elasticity_ = 1;
    reported_ = 0;
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
}

bool Tween::alive() const {
    if (!target_) return false;
    // An unset token also reads as expired, so the flag tells a colourable without a token from
    // one that was destroyed.
    if (colorableGuarded_ && colorableAlive_.expired()) return false;
    if (owner_ && ownerAlive_.expired()) return false;
    return true;
}

void Tween::captureStart() {
    captured_ = true;
    Transform& tr = target_->transform();
    switch (kind_) {
        case Kind::Move:
            startV_ = tr.position();
            break;
        case Kind::MoveLocal:
            startV_ = tr.localPosition();
            break;
        case Kind::MoveX:
            startF_ = tr.position().x;
            break;
        case Kind::MoveY:
            startF_ = tr.position().y;
            break;
        case Kind::MoveLocalX:
            startF_ = tr.localPosition().x;
            break;
        case Kind::MoveLocalY:
            startF_ = tr.localPosition().y;
            break;
        case Kind::Scale:
        case Kind::PunchScale:
            startV_ = tr.localScale();
            break;
        case Kind::Rotate:
            startF_ = tr.localRotation();
            break;
        case Kind::Color:
            startC_ = colorable_->color();
            break;
        case Kind::Alpha:
            startF_ = colorable_->color().a;
            break;
        case Kind::Value:
            break;
    }
}

void Tween::applyAt(float x) {
    Transform& tr = target_->transform();
    if (kind_ == Kind::PunchScale) {
        // The ease bends the time within the punch. The offset is a signed share of the amount, so
        // a scale of 1 with amount 0.2 reaches 1.2 at offset 1.
        reported_ = punchOffset(engine::ease(ease_, x));
        tr.setLocalScale(reported_ == 0 ? startV_ : startV_ + endV_ * reported_);
        return;
    }
    const float p = engine::ease(ease_, x);
    reported_ = p;
    switch (kind_) {
        case Kind::Move:
            tr.setPosition(mix(startV_, endV_, p));
            break;
        case Kind::MoveLocal:
            tr.setLocalPosition(mix(startV_, endV_, p));
            break;
        case Kind::MoveX:
            // The other axis is read afresh at each step, so a moveX and a moveY can run on one
            // object together.
            tr.setPosition({mix(startF_, endF_, p), tr.position().y});
            break;
        case Kind::MoveY:
            tr.setPosition({tr.position().x, mix(startF_, endF_, p)});
            break;
        case Kind::MoveLocalX:
            tr.setLocalPosition({mix(startF_, endF_, p), tr.localPosition().y});
            break;
        case Kind::MoveLocalY:
            tr.setLocalPosition({tr.localPosition().x, mix(startF_, endF_, p)});
            break;
        case Kind::Scale:
            tr.setLocalScale(mix(startV_, endV_, p));
            break;
        // The numbers are mixed as they stand: from 350 to 10 it turns back through 340, not on by
        // 20.
        case Kind::Rotate:
            tr.setLocalRotation(mix(startF_, endF_, p));
            break;
        case Kind::Color:
            colorable_->setColor(mix(startC_, endC_, p));
            break;
        case Kind::Alpha:
            // Only the alpha is replaced, so colour changes made meanwhile stay.
            colorable_->setColor(colorable_->color().withAlpha(mix(startF_, endF_, p)));
            break;
        case Kind::Value:
            reported_ = mix(startF_, endF_, p);
            break;
        case Kind::PunchScale:
            break;
    }
}

void Tween::applyEnd() {
    // A tween completed during its delay has no start yet, and a punch or a yoyo that ends at its
    // start needs one to rest on.
    if (!captured_) captureStart();
    // An even number of yoyo legs comes back to the start; an endless tween ends as one forward leg.
    const bool back = loopType_ == LoopType::Yoyo && loops_ > 0 && (loops_ - 1) % 2 == 1;
    applyAt(back ? 0.0f : 1.0f);
}

float Tween::punchOffset(float x) const {
    // A kick to +1, then swings that alternate sides (the back swings scaled by the elasticity),
    // each smaller than the one before, and a last swing home. Swings grow longer as they shrink,
    // like a struck spring; each swing eases out into its turning point.
    if (!(x > 0) || x >= 1) return 0;
    const int n = punchSwings_;
    // Swing i lasts (i + 1) / total. With n = 4 the total is 10, the swings take 0.1, 0.2, 0.3 and
    // 0.4, and at full elasticity they turn at 1, -0.75, 0.5 and 0.
    const float total = float(n) * float(n + 1) / 2;
    float begin = 0, from = 0;
    for (int i = 0; i < n; ++i) {
        const float end = begin + float(i + 1) / total;
        const float strength = 1 - float(i) / float(n);
        const float to = i == n - 1 ? 0.0f : (i % 2 == 1 ? -elasticity_ * strength : strength);
        // The last swing takes whatever x is left, even if rounding puts its end just short of x.
        if (x < end || i == n - 1) {
            const float u = std::clamp((x - begin) / (end - begin), 0.0f, 1.0f);
            return mix(from, to, engine::ease(Ease::OutQuad, u));
        }
        begin = end;
        from = to;
    }
    return 0;
}

}  // namespace engine
