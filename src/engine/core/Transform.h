#pragma once
#include "engine/core/Affine2.h"
#include "engine/core/Vec2.h"

namespace engine {

class GameObject;

// Position, rotation (degrees, counter-clockwise about z) and scale of an object, relative to its
// parent. World values are derived through the parent chain on demand.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; }

    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // Product of the scales up the chain (rotation ignored), as sprites need for their drawn size.
    Vec2 lossyScale() const;

    // Directions from the rotation alone; mirroring by a negative scale does not turn them.
    Vec2 right() const;
    Vec2 up() const;

    Affine2 localMatrix() const { return Affine2::trs(localPosition_, localRotation_, localScale_); }
    Affine2 worldMatrix() const;
    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }

    void translate(Vec2 delta) { localPosition_ += delta; }

  private:
    GameObject& owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
};

}  // namespace engine
