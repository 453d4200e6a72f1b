#pragma once
#include <cstdint>

#include "engine/core/Affine2.h"
#include "engine/core/Vec2.h"

namespace engine {

class GameObject;

// Position, rotation (degrees, counter-clockwise about z) and scale of an object, relative to its
// parent. The world matrix is cached: a change marks the transform and its descendants stale, and
// the next read rebuilds it from the parent's (physics reads and writes every body's world values
// each step, mostly under parents that never move).
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p) {
        localPosition_ = p;
        changed();
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        changed();
    }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) {
        localScale_ = s;
        changed(true);
    }

    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // Both at once, as physics writes every moving body back each step: the parent's values are
    // read once. Returns the world pose as position() and rotation() now give it.
    struct Pose {
        Vec2 position;
        float rotation;
    };
    Pose setPose(Vec2 world, float worldDegrees);
    // Product of the scales up the chain (rotation ignored), as sprites need for their drawn size.
    Vec2 lossyScale() const;

    // Directions from the rotation alone; mirroring by a negative scale does not turn them.
    Vec2 right() const;
    Vec2 up() const;

    Affine2 localMatrix() const { return Affine2::trs(localPosition_, localRotation_, localScale_); }
    Affine2 worldMatrix() const;
    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldInverse().apply(world); }
    // Cached with the world matrix (every moving body's write-back goes through its parent's).
    const Affine2& worldInverse() const;

    void translate(Vec2 delta) {
        localPosition_ += delta;
        changed();
    }

    // The parent changed (or its chain did): the cached world values no longer hold.
    void markStale() {
        if (!stale_) markStaleAndBelow();
    }
    // Called with the new parent in place.
    void parentChanged() { changed(true); }

    // The latest change of this transform or any above it, and of a scale among them: two reads
    // that give the same stamp saw the same world values, so per-step syncs can skip the maths.
    std::uint64_t chainStamp() const;
    std::uint64_t chainScaleStamp() const;

  private:
    // A fresh transform's parent is fresh too, so a stale one's descendants are all stale and
    // marking can stop at the first stale one.
    void markStaleAndBelow();
    void changed(bool scale = false);

    GameObject& owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    mutable Affine2 world_{};
    mutable bool stale_ = true;
    mutable Affine2 inverse_{};
    mutable bool inverseStale_ = true;
    std::uint64_t stamp_ = 0, scaleStamp_ = 0;  // from the world's counter
};

}  // namespace engine
