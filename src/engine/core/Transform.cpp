/*
 * Converts between local and world values along the parent chain and keeps the cached matrices in
 * step. Writers set the local fields and then call changed(), which takes a new stamp and marks
 * this transform and its descendants stale. Readers rebuild a matrix on demand, while world
 * rotation and scale are worked out by walking up the chain each time.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Affine2 Transform::worldMatrix() const {
    if (stale_) {
        Transform* p = parent();
        // The parent's matrix stands on the left, so a point goes through the local transform
        // first. The recursion ends at the first fresh ancestor.
        world_ = p ? p->worldMatrix() * localMatrix() : localMatrix();
        stale_ = false;
    }
    return world_;
}

void Transform::changed(bool scale) {
    // Stamped even when already stale, since chainStamp() must see changes that markStale() passes
    // over.
    stamp_ = owner_.world().nextTransformStamp();
    if (scale) scaleStamp_ = stamp_;
    markStale();
}

std::uint64_t Transform::chainStamp() const {
    std::uint64_t latest = stamp_;
    for (const Transform* p = parent(); p; p = p->parent()) latest = std::max(latest, p->stamp_);
    return latest;
}

std::uint64_t Transform::chainScaleStamp() const {
    std::uint64_t latest = scaleStamp_;
    for (const Transform* p = parent(); p; p = p->parent()) latest = std::max(latest, p->scaleStamp_);
    return latest;
}

const Affine2& Transform::worldInverse() const {
    // worldMatrix() may have refreshed world_ alone, so the inverse needs its own flag.
    if (stale_ || inverseStale_) {
        inverse_ = worldMatrix().inverse();
        inverseStale_ = false;
    }
    return inverse_;
}

void Transform::markStaleAndBelow() {
    stale_ = inverseStale_ = true;
    for (GameObject* child : owner_.children()) child->transform().markStale();
}

Vec2 Transform::position() const {
    Transform* p = parent();
    return p ? p->worldMatrix().apply(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec2 world) {
    Transform* p = parent();
    localPosition_ = p ? p->worldInverse().apply(world) : world;
    changed();
}

Transform::Pose Transform::setPose(Vec2 world, float worldDegrees) {
    Transform* p = parent();
    if (!p) {
        localPosition_ = world;
        localRotation_ = worldDegrees;
        changed();
        return {world, worldDegrees};
    }
    const Affine2 parentWorld = p->worldMatrix();
    localPosition_ = p->worldInverse().apply(world);
    // For a target of 90 degrees under a root at 30, the local value is 60 and the returned one is
    // 60 + 30.
    if (!p->parent()) {
        // Under a root, rotation() is exactly this sum.
        localRotation_ = worldDegrees - p->localRotation_;
        changed();
        // The position is computed back from the local value, so it matches position() even where
        // rounding moved it off the input.
        return {parentWorld.apply(localPosition_), localRotation_ + p->localRotation_};
    }
    localRotation_ = worldDegrees - p->rotation();
    changed();
    return {parentWorld.apply(localPosition_), rotation()};  // summed as rotation() sums it
}

float Transform::rotation() const {
    // The sum is not wrapped: 270 under a parent at 180 gives 450.
    float r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
    return r;
}

void Transform::setRotation(float worldDegrees) {
    Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
    changed();
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vec2::scale(s, p->localScale_);
    return s;
}

Vec2 Transform::right() const {
    return Vec2{1, 0}.rotated(rotation());
}
Vec2 Transform::up() const {
    return Vec2{0, 1}.rotated(rotation());
}

}  // namespace engine
