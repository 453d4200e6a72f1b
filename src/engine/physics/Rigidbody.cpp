/*
 * Keeps a Box2D body and its object's transform in step, in both directions. The body is made on
 * the first enable; values set earlier wait in fields that createBody copies into the body
 * definition. Before a step, syncBeforeStep compares the transform with the pose last synced and
 * either teleports the body or, for a kinematic one close to its target, gives it the velocity
 * that lands it there. After the step, syncAfterStep puts the old velocity back where needed and
 * writes the new pose to the transform. Each such write is recorded as synced, so the next step
 * does not take it for a move by game code.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Farther than Box2D moves a body in one step (2 units, 90 degrees): jump instead of driving.
constexpr float kMaxDriveDistance = 1.9f;
constexpr float kMaxDriveDegrees = 80.0f;

b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

Rigidbody::~Rigidbody() {
    // Normally gone in onDestroy; this covers a component dropped without its lifecycle.
    if (body_ && physics_) {
        // The loop runs over a copy, so it stays valid if detach() takes the collider out of
        // colliders_. Detaching comes first because DestroyBody deletes the fixtures still on the
        // body.
        auto attached = colliders_;
        for (Collider* c : attached) c->detach();
        physics_->remove(*this);
        physics_->box2d().DestroyBody(body_);
        body_ = nullptr;
    }
}

// The first enable makes the body, later ones switch the kept body back on. After removeBody()
// this returns at once, so no new body is made.
void Rigidbody::onEnable() {
    if (removed_) return;
    if (!physics_) physics_ = engine().system<PhysicsWorld>();
    if (!physics_) {
        logError("Rigidbody on '", gameObject().name(), "': the engine has no PhysicsWorld; no body made");
        return;
    }
    if (!body_) {
        // On this failure body_ stays null, so the next enable tries again from the start.
        if (!PhysicsWorld::isFinitePose(transform().position(), transform().rotation())) {
            logError("Rigidbody on '", gameObject().name(),
                     "': its position or rotation is not a finite "
                     "number; no body made");
            return;
        }
        createBody();
        attachColliders();
        return;
    }
    // Back from being disabled: the object may have moved meanwhile.
    body_->SetEnabled(true);
    PhysicsWorld::teleport(body_, transform().position(), transform().rotation());
    // Records the pose just used, so the next syncBeforeStep does not see the move made while
    // disabled as a new one.
    rememberPose();
}

void Rigidbody::onDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody::onDestroy() {
    destroyBody();
}

// Needs physics_ set and a finite pose; onEnable checks both before calling.
void Rigidbody::createBody() {
    b2BodyDef def;
    def.type = toBox2d(type_);
    Vec2 p = transform().position();
    def.position.Set(p.x, p.y);
    def.angle = transform().rotation() * kDegToRad;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.allowSleep = sleepingAllowed_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.gravityScale = gravityScale_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->box2d().CreateBody(&def);
    physics_->add(*this);
    rememberPose();
}

void Rigidbody::attachColliders() {
    // Colliders here and below that belong to this body now, including those that were static or on
    // a body further up until this one came.
    for (Collider* c : gameObject().getComponentsInChildren<Collider>()) {
        // Passes over colliders that are off, already here, or closer to another body: a child
        // with its own Rigidbody keeps its colliders.
        if (!c->isActiveAndEnabled() || c->rigidbody_ == this || c->nearestRigidbody() != this) continue;
        c->detach();
        c->attach();
    }
}

void Rigidbody::destroyBody() {
    if (!body_) return;
    // Keep what the body was doing, in case it is read afterwards.
    velocity_ = velocity();
    // Both velocities are read while body_ is set; once it is null the getters return these
    // fields.
    angularVelocity_ = angularVelocity();
    // The copy is used twice: to detach now, and to attach the same colliders again once the body
    // is gone.
    auto attached = colliders_;
    for (Collider* c : attached) c->detach();
    physics_->remove(*this);
    physics_->box2d().DestroyBody(body_);
    body_ = nullptr;
    // The colliders go on with the next body up, or as static colliders.
    for (Collider* c : attached)
        if (c->isActiveAndEnabled()) c->attach();
}

void Rigidbody::removeBody() {
    if (removed_) return;
    // Set before the body goes, so the component already counts as removed while its colliders
    // attach again.
    removed_ = true;
    destroyBody();
}

void Rigidbody::applyMass() {
    if (!body_ || massOverride_ <= 0 || type_ != BodyType::Dynamic) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Inertia grows by the same factor as mass. With 2 from the colliders and an override of 6 the
    // factor is 3, so an inertia of 0.5 becomes 1.5.
    if (md.mass > 0) md.I *= massOverride_ / md.mass;
    md.mass = massOverride_;
    body_->SetMassData(&md);
}

void Rigidbody::setBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    driven_ = false;
    if (!body_) return;
    body_->SetType(toBox2d(type));
    // SetType works the mass out again from the fixtures, which drops the override until it is
    // applied here.
    applyMass();
    // Box2D drops the body's contacts on a type change; make them again now, so a touch that goes
    // on is not reported as an exit and a new entry.
    physics_->findNewContacts();
}

void Rigidbody::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body is not simulated, so without this it would stay put under its new
        // gravity.
        body_->SetAwake(true);
    }
}

Vec2 Rigidbody::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
    // During a drive the body's velocity is only borrowed and syncAfterStep restores the saved
    // one, so the new value has to go there as well or it would be lost.
    if (driven_) savedVelocity_ = v;
}

float Rigidbody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    if (driven_) savedAngularVelocity_ = degreesPerSecond;
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // A change of fixed rotation also resets the mass data in Box2D, so the override goes back on.
    applyMass();
}

void Rigidbody::setLinearDamping(float damping) {
    linearDamping_ = damping < 0 ? 0 : damping;
    if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody::setAngularDamping(float damping) {
    angularDamping_ = damping < 0 ? 0 : damping;
    if (body_) body_->SetAngularDamping(angularDamping_);
}

float Rigidbody::mass() const {
    if (body_) return body_->GetMass();
    return massOverride_;
}

void Rigidbody::setMass(float mass) {
    massOverride_ = mass > 0 ? mass : 0;
    if (!body_) return;
    // Back to the colliders' mass first. That is the result when the override is 0, and otherwise
    // the base from which applyMass scales the inertia.
    body_->ResetMassData();
    applyMass();
}

void Rigidbody::setBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

void Rigidbody::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

// Forces, impulses and torques are not stored: without a body the call does nothing. The true
// argument wakes a sleeping body.
void Rigidbody::addForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (body_) body_->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
}

void Rigidbody::addImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void Rigidbody::addTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

// Only notes the target. The next syncBeforeStep with drive on uses it up, and a second call
// before then replaces the first.
void Rigidbody::movePosition(Vec2 worldPosition) {
    hasMoveTarget_ = true;
    moveTarget_ = worldPosition;
}

void Rigidbody::moveRotation(float worldDegrees) {
    hasRotationTarget_ = true;
    rotationTarget_ = worldDegrees;
}

Vec2 Rigidbody::position() const {
    if (!body_) return transform().position();
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation();
}

bool Rigidbody::isAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody::rememberPose() {
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
    syncedStamp_ = transform().chainStamp();
}

void Rigidbody::syncBeforeStep(float dt, bool drive) {
    if (!body_ || !body_->IsEnabled()) return;
    Transform& t = transform();
    // With drive off, move targets are left pending and only changes to the transform are carried
    // over.
    const bool targeted = drive && (hasMoveTarget_ || hasRotationTarget_);
    // Nothing wrote to the transform or above it since the last sync: no world values to work out.
    const std::uint64_t stamp = t.chainStamp();
    if (stamp == syncedStamp_ && !targeted) return;
    const Vec2 p = t.position();
    const float r = t.rotation();
    const bool moved = p != syncedPosition_ || r != syncedRotation_;
    syncedStamp_ = stamp;
    if (!moved && !targeted) return;

    const b2Vec2 bp = body_->GetPosition();
    const float bodyDegrees = body_->GetAngle() * kRadToDeg;
    Vec2 target = p;
    float targetDegrees = r;
    // A changed transform wins over a move target. With only one of the two targets set, the other
    // half of the pose stays as the body has it.
    if (!moved) {
        target = hasMoveTarget_ ? moveTarget_ : Vec2{bp.x, bp.y};
        targetDegrees = hasRotationTarget_ ? rotationTarget_ : bodyDegrees;
    }
    if (drive) hasMoveTarget_ = hasRotationTarget_ = false;
    if (moved) {
        syncedPosition_ = p;
        syncedRotation_ = r;
    }

    // From x = 1, a target at x = 2.5 is near (1.5) and one at x = 3 is not (2.0). Angles are not
    // wrapped: 350 to 10 degrees counts as 340, so the body jumps.
    const bool near = (target - Vec2{bp.x, bp.y}).length() <= kMaxDriveDistance &&
                      std::fabs(targetDegrees - bodyDegrees) <= kMaxDriveDegrees;
    if (type_ == BodyType::Kinematic && drive && near) {
        // Driven there during the step, so what it touches is pushed and carried along.
        savedVelocity_ = velocity();
        savedAngularVelocity_ = angularVelocity();
        // The velocity that covers the gap in exactly one step: 0.5 units with dt 0.02 gives 25
        // units per second. dt must be above 0 here.
        body_->SetLinearVelocity(b2Vec2((target.x - bp.x) / dt, (target.y - bp.y) / dt));
        body_->SetAngularVelocity((targetDegrees - bodyDegrees) * kDegToRad / dt);
        driven_ = true;
        drivenByTransform_ = moved;
        return;
    }
    PhysicsWorld::teleport(body_, target, targetDegrees);
    // After a jump to a move target the transform still has the old pose; after a move by game
    // code it already has the new one.
    if (!moved) writeBack();
}

void Rigidbody::writeBack() {
    const b2Vec2& bp = body_->GetPosition();
    Transform& t = transform();
    const Transform::Pose pose = t.setPose({bp.x, bp.y}, body_->GetAngle() * kRadToDeg);
    // Stores the pose setPose returns, not the body's own numbers: syncBeforeStep compares
    // exactly, and a rounding difference would look like a move.
    syncedPosition_ = pose.position;
    syncedRotation_ = pose.rotation;
    syncedStamp_ = t.chainStamp();
}

void Rigidbody::syncAfterStep() {
    if (!body_ || !body_->IsEnabled() || type_ == BodyType::Static) return;
    // Comes before the sleep test, so the saved velocity is put back whether or not the body is
    // awake.
    if (driven_) {
        driven_ = false;
        body_->SetLinearVelocity(b2Vec2(savedVelocity_.x, savedVelocity_.y));
        body_->SetAngularVelocity(savedAngularVelocity_ * kDegToRad);
        // The transform put it there: the transform stays the authority.
        if (drivenByTransform_) return;
        writeBack();
        return;
    }
    if (!body_->IsAwake()) return;
    if (type_ == BodyType::Dynamic) {
        if (maxSpeed_ > 0) {
            b2Vec2 v = body_->GetLinearVelocity();
            float speed = v.Length();
            // Scales the vector and keeps its direction: (6, 8) has speed 10, and a cap of 5 makes
            // it (3, 4). Spin is not limited.
            if (speed > maxSpeed_) body_->SetLinearVelocity((maxSpeed_ / speed) * v);
        }
        writeBack();
        return;
    }
    // Kinematic: only when its own velocity moved it.
    if (body_->GetLinearVelocity().LengthSquared() > 0 || body_->GetAngularVelocity() != 0) writeBack();
}

}  // namespace engine
