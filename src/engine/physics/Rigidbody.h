#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// A Box2D body for its object and the colliders on it and below it (down to the next Rigidbody).
// Dynamic bodies move by physics and write their pose to the transform after each step; kinematic
// bodies move by their velocity, by movePosition, or by game code setting the transform (driven
// there during the next step, so they drag what they touch); static ones only by the transform.
// Setting the transform of a dynamic body makes it jump there at the next step, keeping its velocity.
//
// Values set before the body exists (object not yet active) are kept and applied when it is made.
// Disabling the component or deactivating the object disables the body (its contacts end);
// destroying it or removeBody() destroys the body, and its colliders go on as static colliders.
// Angles are degrees, angular velocity degrees per second.
class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    explicit Rigidbody(BodyType type) : type_(type) {}
    ~Rigidbody() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    // false makes the body dynamic.
    void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    // Mass of the body: from its colliders' density and area, unless set here (<= 0 goes back to
    // the colliders' mass).
    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return massOverride_ <= 0; }
    // Continuous collision against other dynamic bodies too (the world setting covers static ones).
    bool isBullet() const { return bullet_; }
    void setBullet(bool bullet);
    // Speed limit applied after each step; 0 = none. Keeps particles from tunnelling through walls
    // when continuous collision is off.
    float maxSpeed() const { return maxSpeed_; }
    void setMaxSpeed(float speed) { maxSpeed_ = speed > 0 ? speed : 0; }
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void setSleepingAllowed(bool allowed);

    void addForce(Vec2 force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);
    void addImpulse(Vec2 impulse);
    void addTorque(float torque);
    // Kinematic: moves there during the next step, pushing what is in the way. Other bodies jump.
    void movePosition(Vec2 worldPosition);
    void moveRotation(float worldDegrees);

    // The body's pose (the transform's while there is no body).
    Vec2 position() const;
    float rotation() const;
    bool isAwake() const;
    void wakeUp();

    // Destroys the body now; the object stays where it is, with its colliders as static colliders
    // that follow the transform. The component stays but has no body from then on.
    void removeBody();
    bool hasBody() const { return body_ != nullptr; }
    bool isRemoved() const { return removed_; }
    b2Body* body() const { return body_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class Collider;
    friend class PhysicsWorld;

    void createBody();
    void destroyBody();
    void applyMass();
    void attachColliders();
    void syncBeforeStep(float dt, bool drive);
    void syncAfterStep();
    void writeBack();
    void rememberPose();

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    std::size_t registryIndex_ = 0;
    bool removed_ = false;

    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    bool freezeRotation_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0;
    float massOverride_ = 0;
    bool bullet_ = false;
    float maxSpeed_ = 0;
    bool sleepingAllowed_ = true;

    // The pose last written to or read from the transform; a different transform means game code
    // moved the object.
    Vec2 syncedPosition_{};
    float syncedRotation_ = 0;
    std::uint64_t syncedStamp_ = ~std::uint64_t(0);  // the transform's chain stamp at that pose
    bool hasMoveTarget_ = false, hasRotationTarget_ = false;
    Vec2 moveTarget_{};
    float rotationTarget_ = 0;
    // Driven this step toward the transform or a move target; velocity to put back afterwards.
    bool driven_ = false;
    bool drivenByTransform_ = false;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
};

}  // namespace engine
