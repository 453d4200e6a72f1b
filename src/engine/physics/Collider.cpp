/*
 * Ties a collider component to Box2D: it picks a body, builds fixtures on it from the transform,
 * and keeps both in step with later changes. attach() joins the nearest Rigidbody's body or
 * creates a static one, and detach() undoes that. Geometry changes only rebuild the fixtures,
 * while refresh() also chooses the body again. Around a physics step, syncBeforeStep() brings in
 * layer, scale and pose changes, and syncAfterStep() stops a body that was driven to its new pose.
 */
#include "engine/physics/Collider.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Serials must be unique and rising: ContactTracker uses them as pair keys and to decide which
// collider of a pair comes first.
std::atomic<std::uint64_t> g_nextSerial{1};

// Farther than Box2D moves a body in one step (2 units, 90 degrees): jump instead of driving.
constexpr float kMaxDriveDistance = 1.9f;
constexpr float kMaxDriveDegrees = 80.0f;

}  // namespace

Collider::Collider() : serial_(g_nextSerial.fetch_add(1)) {}

Collider::~Collider() {
    // May follow an earlier detach(), which leaves physics_ set but no fixtures, body or
    // registration to undo again.
    if (physics_) detach();
}

void Collider::onEnable() {
    attach();
}

void Collider::onDisable() {
    detach();
}

void Collider::onDestroy() {
    detach();
}

// Skips bodies that are removed or being destroyed, so a collider attaching again during such a
// removal finds the next one up the parents, or none.
Rigidbody* Collider::nearestRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (!rb->isRemoved() && !rb->isDestroyed()) return rb;
    return nullptr;
}

void Collider::attach() {
    if (registered_ || !isActiveAndEnabled()) return;
    if (!physics_) physics_ = engine().system<PhysicsWorld>();
    if (!physics_) {
        logError(kindName(), " on '", gameObject().name(),
                 "': the engine has no PhysicsWorld; no collider made");
        return;
    }
    Rigidbody* rb = nearestRigidbody();
    if (rb && !rb->body_) return;  // its body is not made yet; it attaches us when it is
    Transform& t = transform();
    if (rb) {
        rigidbody_ = rb;
        body_ = rb->body_;
        rb->colliders_.push_back(this);
    } else {
        if (!PhysicsWorld::isFinitePose(t.position(), t.rotation())) {
            logError(kindName(), " on '", gameObject().name(),
                     "': its position or rotation is not a finite number; no collider made");
            return;
        }
        // Remembers the pose the body was made at; syncBeforeStep() compares the transform with it
        // to notice movement.
        ownPosition_ = t.position();
        ownRotation_ = t.rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(ownPosition_.x, ownPosition_.y);
        def.angle = ownRotation_ * kDegToRad;
        body_ = physics_->box2d().CreateBody(&def);
        ownBody_ = true;
    }
    // Must be set before fixtures exist, since the contact filter reads layer() from here and not
    // from the object.
    layer_ = gameObject().layer();
    if (layer_ < 0 || layer_ >= PhysicsSettings::kLayerCount)
        logWarning(kindName(), " on '", gameObject().name(), "': layer ", layer_,
                   " is outside 0-31 and collides with nothing");
    // Registration does not depend on a usable shape: body_ stays set even if building fails, so a
    // later geometryChanged() can try again.
    physics_->add(*this);
    buildFixtures();
}

void Collider::detach() {
    if (!physics_) return;
    // Comes first, while the collider is intact: Box2D reports EndContact for touching fixtures as
    // they go, and ContactTracker then reads this collider's serial.
    destroyFixtures();
    if (ownBody_ && body_) physics_->box2d().DestroyBody(body_);
    if (rigidbody_) {
        auto& list = rigidbody_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // Runs after the fixtures are gone and the list is updated, so the Rigidbody's mass no
        // longer counts this collider.
        rigidbody_->applyMass();
    }
    if (ownDriven_) {
        auto& driven = physics_->drivenColliders_;
        driven.erase(std::remove(driven.begin(), driven.end(), this), driven.end());
    }
    rigidbody_ = nullptr;
    body_ = nullptr;
    ownBody_ = false;
    ownDriven_ = false;
    if (registered_) physics_->remove(*this);
}

// For a disabled collider this only detaches, because attach() returns early.
void Collider::refresh() {
    detach();
    attach();
}

void Collider::geometryChanged() {
    if (!body_) return;
    destroyFixtures();
    buildFixtures();
}

void Collider::buildFixtures() {
    if (!body_) return;
    Transform& t = transform();
    // Shapes live in the frame of the body's object (position and rotation, no scale).
    Vec2 bodyPos = ownBody_ ? ownPosition_ : rigidbody_->transform().position();
    float bodyRot = ownBody_ ? ownRotation_ : rigidbody_->transform().rotation();
    // Read right to left: offset, object to world, world to body. With object and body at (5, 3),
    // scale (2, 1) and no rotation, an offset of (1, 0) lands at (7, 3) in the world and (2, 0) on
    // the body.
    Affine2 toBody = Affine2::trs(bodyPos, bodyRot, {1, 1}).inverse() * t.worldMatrix() *
                     Affine2{1, 0, 0, 1, offset_.x, offset_.y};
    // Stored even if the shape then fails, so syncBeforeStep() does not retry until the scale
    // changes again.
    builtScale_ = t.lossyScale();
    const float radiusScale = std::max(std::fabs(builtScale_.x), std::fabs(builtScale_.y));

    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::string why;
    if (!makeShapes(toBody, radiusScale, shapes, why) || shapes.empty()) {
        if (why.empty()) why = "no shape";
        // Once per reason: a shrinking object would otherwise log every step.
        if (why != error_)
            logError(kindName(), " on '", gameObject().name(), "': ", why, "; no collider made");
        error_ = why;
        return;
    }
    error_.clear();
    // CreateFixture copies the shape, so the local ones may be freed on return. The user data
    // holds a bare pointer to this collider, so no fixture may outlive it.
    for (auto& shape : shapes) {
        b2FixtureDef def;
        def.shape = shape.get();
        def.friction = friction_;
        def.restitution = restitution_;
        def.density = density_;
        def.isSensor = isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body_->CreateFixture(&def));
    }
    // Adding fixtures with density makes Box2D recompute the body's mass, so the Rigidbody applies
    // its own settings again afterwards.
    if (rigidbody_) rigidbody_->applyMass();
}

void Collider::destroyFixtures() {
    if (body_)
        for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
}

void Collider::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    geometryChanged();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    // New fixtures, so the touches of the old kind end and the new kind's begin.
    destroyFixtures();
    // Changed between tearing down and building because ContactTracker keys a pair by the
    // fixtures' sensor flag: flipping it on live fixtures would make EndContact look for a
    // different key than BeginContact stored.
    isTrigger_ = trigger;
    if (body_) buildFixtures();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
    if (!body_) return;
    // Box2D mixes friction once, when a contact is created (0.2 against 0.8 gives 0.4), so
    // existing contacts must be reset. The body may carry other colliders, whose contacts are left
    // alone.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
        if (colliderOf(e->contact->GetFixtureA()) == this || colliderOf(e->contact->GetFixtureB()) == this)
            e->contact->ResetFriction();
}

void Collider::setRestitution(float restitution) {
    restitution_ = restitution;
    for (b2Fixture* f : fixtures_) f->SetRestitution(restitution);
    if (!body_) return;
    // As with friction, live contacts keep their mixed value until reset.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
        if (colliderOf(e->contact->GetFixtureA()) == this || colliderOf(e->contact->GetFixtureB()) == this)
            e->contact->ResetRestitution();
}

void Collider::setDensity(float density) {
    // Negative input becomes 0. Setting a fixture's density does not touch the body's mass, hence
    // the explicit reset below.
    density_ = density < 0 ? 0 : density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    if (body_ && !fixtures_.empty()) {
        body_->ResetMassData();
        if (rigidbody_) rigidbody_->applyMass();
    }
}

bool Collider::makePolygon(const std::vector<Vec2>& points, std::vector<std::unique_ptr<b2Shape>>& out,
                           std::string& error) {
    // Counts the raw points, before duplicates are dropped, so nine points with two equal are
    // still refused.
    if (points.size() > b2_maxPolygonVertices) {
        error = "a convex piece has more than 8 corners";
        return false;
    }
    // Box2D welds corners closer than half a slop and then asserts on what is left; check first.
    const float weld = 0.5f * b2_linearSlop;
    // With Box2D's default slop of 0.005, a corner less than 0.0025 from one already kept is
    // dropped.
    std::vector<Vec2> kept;
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            error = "a corner is not a finite number";
            return false;
        }
        bool unique = std::none_of(kept.begin(), kept.end(),
                                   [&](Vec2 k) { return (k - p).lengthSquared() < weld * weld; });
        if (unique) kept.push_back(p);
    }
    // Hull by the monotone chain, to measure what Box2D will keep.
    std::sort(kept.begin(), kept.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull;
    // The first pass builds the lower edge left to right, the second the upper edge back. Popping
    // on a cross product of 0 or less drops inner and collinear points and leaves the corners
    // counter-clockwise. In the second pass t protects the finished lower edge.
    if (kept.size() >= 3) {
        hull.resize(2 * kept.size());
        std::size_t k = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            while (k >= 2 && Vec2::cross(hull[k - 1] - hull[k - 2], kept[i] - hull[k - 2]) <= 0) --k;
            hull[k++] = kept[i];
        }
        for (std::size_t i = kept.size() - 1, t = k + 1; i > 0; --i) {
            while (k >= t && Vec2::cross(hull[k - 1] - hull[k - 2], kept[i - 1] - hull[k - 2]) <= 0) --k;
            hull[k++] = kept[i - 1];
        }
        // The second pass ends on the starting corner again, so the last entry is cut.
        hull.resize(k - 1);
    }
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        area += 0.5 * (double(a.x) * b.y - double(b.x) * a.y);
    }
    // Fewer than three distinct points leave the hull empty and end here too. A right triangle
    // with legs 0.01 and 0.004 has area 0.00002, below the default limit of 0.000025, and is
    // refused.
    if (hull.size() < 3 || area < double(b2_linearSlop) * b2_linearSlop) {
        error = "the shape is too small or flat for the physics engine";
        return false;
    }
    std::vector<b2Vec2> vs;
    for (Vec2 p : hull) vs.emplace_back(p.x, p.y);
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(vs.data(), int32(vs.size()));
    out.push_back(std::move(shape));
    return true;
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    // Tests against the body's current pose, so a transform moved since the last sync is not yet
    // seen.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

float Collider::distanceTo(Vec2 worldPoint) const {
    float nearest = std::numeric_limits<float>::infinity();
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    b2DistanceProxy probe;
    // The point acts as a one-corner shape of radius 0, already in world space, hence the identity
    // transform.
    probe.Set(&p, 1, 0);
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : fixtures_) {
        if (f->TestPoint(p)) return 0;
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2DistanceInput input;
            input.proxyA.Set(shape, child);
            input.proxyB = probe;
            input.transformA = f->GetBody()->GetTransform();
            input.transformB = identity;
            // Measures from the rim: a point 2 units from the centre of a circle of radius 0.5 is
            // 1.5 away.
            input.useRadii = true;
            b2SimplexCache cache;
            // Zero tells b2Distance that there is no earlier result to start from; the rest of the
            // cache is uninitialised.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            nearest = std::min(nearest, output.distance);
        }
    }
    return nearest;
}

void Collider::syncBeforeStep(float dt, bool drive) {
    if (int layer = gameObject().layer(); layer != layer_) {
        layer_ = layer;
        for (b2Fixture* f : fixtures_) f->Refilter();
        physics_->needNewContacts_ = true;
    }
    Transform& t = transform();
    // Scales change rarely; a body's own moves each step do not touch them.
    if (const std::uint64_t scaleStamp = t.chainScaleStamp(); scaleStamp != scaleStamp_) {
        scaleStamp_ = scaleStamp;
        // The stamp is only a cheap hint, so the scale itself decides whether to rebuild.
        if (t.lossyScale() != builtScale_) geometryChanged();
    }
    // Colliders on a Rigidbody stop here, as only an own body follows this transform.
    if (!ownBody_ || !body_) return;

    const std::uint64_t stamp = t.chainStamp();
    if (stamp == ownStamp_) return;
    ownStamp_ = stamp;
    const Vec2 p = t.position();
    const float r = t.rotation();
    if (p == ownPosition_ && r == ownRotation_) return;
    ownPosition_ = p;
    ownRotation_ = r;
    // Measured from where the body really is, not from the last target, so leftover error does not
    // build up.
    const b2Vec2 bp = body_->GetPosition();
    const float bodyDegrees = body_->GetAngle() * kRadToDeg;
    // Angles are compared unwrapped: from 179 to -179 degrees counts as 358 and teleports.
    if (!drive || (p - Vec2{bp.x, bp.y}).length() > kMaxDriveDistance ||
        std::fabs(r - bodyDegrees) > kMaxDriveDegrees) {
        PhysicsWorld::teleport(body_, p, r);
        return;
    }
    // Box2D ignores velocities set on a static body, so the type has to change first.
    if (body_->GetType() == b2_staticBody) {
        // Something moves it: from now on it is driven like a kinematic body.
        body_->SetType(b2_kinematicBody);
        physics_->needNewContacts_ = true;
    }
    // The speed that reaches the target in one step: 0.5 units with dt = 0.02 gives 25 units per
    // second. dt must not be zero when drive is true.
    body_->SetLinearVelocity(b2Vec2((p.x - bp.x) / dt, (p.y - bp.y) / dt));
    body_->SetAngularVelocity((r - bodyDegrees) * kDegToRad / dt);
    if (!ownDriven_) {
        ownDriven_ = true;
        physics_->drivenColliders_.push_back(this);
    }
}

void Collider::syncAfterStep() {
    ownDriven_ = false;
    if (!body_) return;
    // Without this the body would keep sliding once the transform rests, since syncBeforeStep()
    // returns early when nothing moved.
    body_->SetLinearVelocity(b2Vec2(0, 0));
    body_->SetAngularVelocity(0);
}

}  // namespace engine
