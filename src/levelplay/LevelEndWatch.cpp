#include "levelplay/LevelEndWatch.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinTouch.h"
#include "levelplay/PipeConnector.h"
#include "levelplay/WaterTrigger.h"

namespace game {
namespace {

void collectTappables(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    if (object.compareTag(PinTouch::kPinTag)) out.push_back(&object);
    for (engine::GameObject* child : object.children()) collectTappables(*child, out);
}

bool moved(engine::Vec2 a, engine::Vec2 b, float ra, float rb) {
    return (a - b).length() > LevelEndWatch::kUsedDistance || std::abs(ra - rb) > LevelEndWatch::kUsedDegrees;
}

}  // namespace

void LevelEndWatch::start(engine::GameObject& level) {
    level_.reset(&level);
    tappables_.clear();
    anchors_.clear();
    sinceLook_ = 0;
    heldFor_ = 0;
    seen_ = Verdict::Playable;
    pipeLevel_ = level.getComponentInChildren<PipeConnector>() != nullptr;
    std::vector<engine::GameObject*> pins;
    collectTappables(level, pins);
    for (engine::GameObject* pin : pins) {
        engine::GameObject* moving = pin;
        // A path mover's tap sends another object along its path; that one shows it was used.
        if (auto* mover = pin->getComponent<PinPathMover>(); mover && mover->pathMoveObj)
            moving = mover->pathMoveObj.get();
        const auto& t = moving->transform();
        tappables_.push_back({engine::Ref<engine::GameObject>(moving), t.position(), t.rotation(),
                              t.position(), t.rotation()});
    }
}

LevelEndWatch::Verdict LevelEndWatch::advance(double seconds) {
    if (!level_ || pipeLevel_) return Verdict::Playable;
    sinceLook_ += seconds;
    if (sinceLook_ + 1e-9 < kCheckInterval) return Verdict::Playable;
    const double passed = sinceLook_;
    sinceLook_ = 0;
    const Verdict now = look();
    heldFor_ = now == seen_ ? heldFor_ + passed : 0;
    seen_ = now;
    const double needed = now == Verdict::AtRest ? kAtRestSeconds : kWaterGoneSeconds;
    return now != Verdict::Playable && heldFor_ + 1e-9 >= needed ? now : Verdict::Playable;
}

LevelEndWatch::Verdict LevelEndWatch::look() {
    if (tooLittleWaterLeft()) return Verdict::WaterGone;
    // Every look records the tappables' poses, so a pin sliding out counts as movement.
    const bool moving = tappablesMoving();
    const bool still = looseBodiesStill();
    if (!moving && still && everyTappableUsed()) return Verdict::AtRest;
    return Verdict::Playable;
}

bool LevelEndWatch::everyTappableUsed() const {
    for (const Tappable& t : tappables_)
        if (t.moving && !t.used) return false;  // one gone with what it held leaves nothing to tap
    return true;
}

bool LevelEndWatch::tappablesMoving() {
    bool any = false;
    for (Tappable& t : tappables_) {
        if (!t.moving) continue;
        const auto& now = t.moving->transform();
        if (moved(now.position(), t.lastPosition, now.rotation(), t.lastRotation)) any = true;
        t.lastPosition = now.position();
        t.lastRotation = now.rotation();
        // Moved once (by a tap, or by a linked pin) is used, even when a second tap put it back.
        if (moved(now.position(), t.startPosition, now.rotation(), t.startRotation)) t.used = true;
    }
    return any;
}

bool LevelEndWatch::looseBodiesStill() {
    // A settled pile of particles jitters and now and then slumps a little; what counts is a body
    // leaving the place it had when the stillness began.
    std::size_t alive = 0;
    bool moved = false;
    for (const Anchor& a : anchors_) {
        if (!a.body || !a.body->hasBody()) continue;
        ++alive;
        if ((a.body->position() - a.position).length() > kRestDistance) moved = true;
    }
    std::size_t now = 0;
    for (const engine::Rigidbody* body : level_->getComponentsInChildren<engine::Rigidbody>())
        if (body->enabled() && body->hasBody() && body->bodyType() == engine::BodyType::Dynamic) ++now;
    if (!moved && now == alive && !anchors_.empty()) return true;
    anchors_.clear();
    for (engine::Rigidbody* body : level_->getComponentsInChildren<engine::Rigidbody>())
        if (body->enabled() && body->hasBody() && body->bodyType() == engine::BodyType::Dynamic)
            anchors_.push_back({engine::Ref<engine::Rigidbody>(body), body->position()});
    // A level with no loose body at all is still from the start.
    return anchors_.empty();
}

bool LevelEndWatch::tooLittleWaterLeft() const {
    // Counts are those of the goal; without water to count there is nothing to run out of.
    const int total = WaterTrigger::totalWaterDrops;
    if (total <= 0) return false;
    auto* goal = level_->getComponentInChildren<WaterTrigger>();
    if (!goal || !goal->water) return false;
    // Water that met lava turned to steam (another layer): it rises away and never counts.
    int live = 0;
    for (const engine::Rigidbody* body : goal->water->getComponentsInChildren<engine::Rigidbody>())
        if (body->enabled() && body->hasBody() && body->gameObject().layer() == WaterTrigger::kWaterLayer)
            ++live;
    // Every entry so far plus every particle still about is more than can ever be counted.
    return float(WaterTrigger::waterDropsFilled + live) < float(total) * WaterTrigger::kSuccessShare;
}

}  // namespace game
