#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape on the object's body: the nearest Rigidbody on this object or a parent, or, without one,
// a static body of its own that follows the transform (a moved static collider is driven as a
// kinematic body from then on, so what it pushes sees the motion). The layer is the object's layer.
//
// The shape is made from the transform when the collider is enabled, in the object's local space
// (offset and sizes are scaled by the transform, a circle by the larger of |scale.x|, |scale.y|),
// and made again whenever the object's lossy scale changes. Changing a child's position relative to
// its body, or re-parenting, takes effect after refresh().
//
// A shape Box2D cannot take (too small, no area, crossing edges) leaves the collider without a shape,
// with an error line in the log and error() saying why; it never stops the game.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);
    // Mass per unit of area, for a body that takes its mass from its colliders.
    float density() const { return density_; }
    void setDensity(float density);

    // The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    // True while the collider is in the physics world with a shape.
    bool hasShape() const { return !fixtures_.empty(); }
    const std::string& error() const { return error_; }
    // Creation order, later = greater; breaks draw-order ties.
    std::uint64_t serial() const { return serial_; }
    int layer() const { return layer_; }

    bool overlapPoint(Vec2 worldPoint) const;
    // How far a world point lies from the collider's shapes, in world units: 0 inside, infinity
    // without a shape. Reads the bodies where the last sync left them.
    float distanceTo(Vec2 worldPoint) const;
    // Makes the shape again from the current transform and values.
    void refresh();

    b2Body* body() const { return body_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The shapes of this collider in the body's frame: toBody maps a point of the collider's own
    // geometry (offset already applied) to the body; radiusScale scales round sizes. Return false
    // with a reason when the geometry is unusable.
    virtual bool makeShapes(const Affine2& toBody, float radiusScale,
                            std::vector<std::unique_ptr<b2Shape>>& out, std::string& error) const = 0;
    virtual const char* kindName() const = 0;

    // For subclasses whose geometry changed.
    void geometryChanged();

    // A convex Box2D polygon from points in the body's frame, or false when Box2D would find them
    // degenerate (fewer than 3 distinct corners, almost no area, more than 8 corners).
    static bool makePolygon(const std::vector<Vec2>& points, std::vector<std::unique_ptr<b2Shape>>& out,
                            std::string& error);

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // Joins the body it belongs to (or its own) and makes its shapes.
    void attach();
    // Leaves its body: shapes gone, own body gone.
    void detach();
    void buildFixtures();
    void destroyFixtures();
    Rigidbody* nearestRigidbody() const;
    // Before a step: layer and scale changes, and the pose of an own body.
    void syncBeforeStep(float dt, bool drive);
    void syncAfterStep();

    PhysicsWorld* physics_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;
    bool ownBody_ = false;
    bool ownDriven_ = false;
    bool registered_ = false;
    std::size_t registryIndex_ = 0;
    std::vector<b2Fixture*> fixtures_;
    Vec2 builtScale_{1, 1};
    std::uint64_t scaleStamp_ = ~std::uint64_t(0);  // the transform's chain scale stamp then
    std::uint64_t ownStamp_ = ~std::uint64_t(0);    // and its chain stamp at ownPosition_
    Vec2 ownPosition_;
    float ownRotation_ = 0;
    int layer_ = 0;
    std::uint64_t serial_;
    std::string error_;

    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.2f;
    float restitution_ = 0;
    float density_ = 1;
};

}  // namespace engine
