/*
 * Wraps a Box2D world: registers bodies and colliders, steps the simulation and answers point,
 * circle and ray queries. A step syncs the objects into Box2D, simulates, syncs them again and
 * then delivers the contact notices, so handlers run after the simulation on an unlocked world.
 * Queries sync pending changes first too, without advancing time. Fixtures lead back to their
 * Collider through colliderOf, and since one collider may own several fixtures, overlap results
 * are reduced to one entry per collider.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined.
bool inMask(const Collider& c, std::uint32_t mask) {
    int layer = c.layer();
    return layer >= 0 && layer < PhysicsSettings::kLayerCount && ((mask >> layer) & 1u);
}

class FixtureList : public b2QueryCallback {
  public:
    // True keeps the query going. Box2D reports fixtures whose bounding boxes overlap, and a chain
    // once per child, so callers still test the shape and skip repeats.
    bool ReportFixture(b2Fixture* fixture) override {
        fixtures.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

class ClosestRay : public b2RayCastCallback {
  public:
    explicit ClosestRay(std::uint32_t mask) : mask_(mask) {}
    // Box2D visits fixtures in no particular order. Returning the fraction clips the ray, so a
    // later hit is no farther away and may overwrite the stored one.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider* c = colliderOf(fixture);
        if (!c || !inMask(*c, mask_)) return -1;  // look past it
        hit.collider = c;
        hit.point = {point.x, point.y};
        hit.normal = {normal.x, normal.y};
        hit.fraction = fraction;
        return fraction;  // only nearer hits from now on
    }
    RaycastHit hit;

  private:
    std::uint32_t mask_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(std::move(settings)) {
    // Box2D keeps raw pointers to the tracker, so it is made first, and the destructor unsets them
    // before it drops the world.
    contacts_ = std::make_unique<ContactTracker>(*this);
    world_ = std::make_unique<b2World>(b2Vec2(settings_.gravity.x, settings_.gravity.y));
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(contacts_.get());
    world_->SetContinuousPhysics(settings_.continuousPhysics);
    world_->SetAllowSleeping(settings_.allowSleeping);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine destroys its objects before its systems, so normally nothing is left. Anything
    // still registered is cut loose: its Box2D parts go with the world.
    for (Rigidbody* rb : rigidbodies_) {
        // These pointers would dangle once world_ is reset, because Box2D frees its bodies and
        // fixtures with the world.
        rb->body_ = nullptr;
        rb->physics_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider* c : colliders_) {
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        c->fixtures_.clear();
        c->physics_ = nullptr;
        c->registered_ = false;
        c->ownBody_ = false;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    world_.reset();
}

std::size_t PhysicsWorld::trackedPairCount() const {
    return contacts_->trackedPairs();
}

void PhysicsWorld::add(Rigidbody& body) {
    body.registryIndex_ = rigidbodies_.size();
    rigidbodies_.push_back(&body);
}

void PhysicsWorld::remove(Rigidbody& body) {
    std::size_t i = body.registryIndex_;
    // The index alone proves nothing: it may be stale after an earlier removal, so the slot must
    // really hold this body.
    if (i >= rigidbodies_.size() || rigidbodies_[i] != &body) return;
    // The last entry fills the gap and takes over its index, so removal takes constant time but
    // changes the order: removing the first of {A, B, C} leaves {C, B}.
    rigidbodies_[i] = rigidbodies_.back();
    rigidbodies_[i]->registryIndex_ = i;
    rigidbodies_.pop_back();
}

void PhysicsWorld::add(Collider& collider) {
    collider.registryIndex_ = colliders_.size();
    collider.registered_ = true;
    colliders_.push_back(&collider);
}

void PhysicsWorld::remove(Collider& collider) {
    std::size_t i = collider.registryIndex_;
    collider.registered_ = false;
    if (i >= colliders_.size() || colliders_[i] != &collider) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->registryIndex_ = i;
    colliders_.pop_back();
}

void PhysicsWorld::findNewContacts() {
    if (world_->IsLocked()) return;
    // Box2D only offers the contact manager read-only; the world itself is ours and not const.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

bool PhysicsWorld::isFinitePose(Vec2 position, float degrees) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(degrees);
}

void PhysicsWorld::teleport(b2Body* body, Vec2 position, float degrees) {
    if (!isFinitePose(position, degrees)) return;  // stays where it was rather than poison the tree
    body->SetTransform(b2Vec2(position.x, position.y), degrees * kDegToRad);
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    // Box2D does not wake what a moved body now touches; a pile resting on it must notice.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->other->GetType() == b2_dynamicBody) e->other->SetAwake(true);
}

void PhysicsWorld::setGravity(Vec2 g) {
    settings_.gravity = g;
    world_->SetGravity(b2Vec2(g.x, g.y));
    // Sleeping bodies are not simulated and would hang still under the new gravity.
    for (Rigidbody* rb : rigidbodies_)
        if (rb->body_) rb->body_->SetAwake(true);
}

void PhysicsWorld::setContinuousPhysics(bool on) {
    settings_.continuousPhysics = on;
    world_->SetContinuousPhysics(on);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    // An unchanged pair returns before the costly refilter. For an invalid layer layersCollide
    // stays false, so asking for false ends here and asking for true ends at the check below.
    if (settings_.layersCollide(a, b) == collide) return;
    settings_.setLayerCollision(a, b, collide);
    if (settings_.layersCollide(a, b) != collide) return;  // invalid layer
    // Refilter marks existing contacts for a fresh ShouldCollide at the next step and touches the
    // fixtures' proxies, which lets findNewContacts pair those that may now collide.
    for (Collider* c : colliders_)
        if (c->layer() == a || c->layer() == b)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
    findNewContacts();
}

void PhysicsWorld::syncBeforeStep(float dt, bool drive) {
    needNewContacts_ = false;
    // Indexing with a fresh size() keeps these loops valid if a call registers more objects;
    // iterators would not survive the vector growing.
    for (std::size_t i = 0; i < rigidbodies_.size(); ++i) rigidbodies_[i]->syncBeforeStep(dt, drive);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->syncBeforeStep(dt, drive);
    if (needNewContacts_) findNewContacts();
}

void PhysicsWorld::syncAfterStep() {
    for (std::size_t i = 0; i < rigidbodies_.size(); ++i) rigidbodies_[i]->syncAfterStep();
    // The list covers a single step; syncAfterStep must not add to it while this loop runs.
    for (Collider* c : drivenColliders_) c->syncAfterStep();
    drivenColliders_.clear();
}

void PhysicsWorld::syncTransforms() {
    if (world_->IsLocked()) return;
    syncBeforeStep(0, false);
}

void PhysicsWorld::step(float dt) {
    if (world_->IsLocked() || dt <= 0) return;
    const auto start = std::chrono::steady_clock::now();
    syncBeforeStep(dt, true);
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    ++stepCount_;
    syncAfterStep();
    // The notices run game code (handlers); they count as the step's, as Box2D's callbacks would.
    contacts_->deliver();
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PhysicsWorld::sortFrontToBack(std::vector<Collider*>& colliders) const {
    struct Entry {
        long order;
        std::uint64_t serial;
        Collider* collider;
    };
    std::vector<Entry> entries;
    entries.reserve(colliders.size());
    // The order is fetched once per collider, not in each comparison. Higher order comes first,
    // then higher serial: the (order, serial) pairs (2,9), (5,3), (5,7) end as (5,7), (5,3),
    // (2,9). Without drawOrder_ the serial alone decides.
    for (Collider* c : colliders) entries.push_back({drawOrder_ ? drawOrder_(*c) : 0L, c->serial(), c});
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        return x.order != y.order ? x.order > y.order : x.serial > y.serial;
    });
    for (std::size_t i = 0; i < entries.size(); ++i) colliders[i] = entries[i].collider;
}

std::vector<Collider*> PhysicsWorld::overlapPointAll(Vec2 point, std::uint32_t layerMask) {
    syncTransforms();
    FixtureList query;
    b2AABB box;
    // The tiny box just finds candidates; TestPoint below decides. Box2D chains have no inside, so
    // it is false for them.
    box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
    world_->QueryAABB(&query, box);
    std::vector<Collider*> out;
    const b2Vec2 p(point.x, point.y);
    for (b2Fixture* f : query.fixtures) {
        Collider* c = colliderOf(f);
        if (!c || !inMask(*c, layerMask) || !f->TestPoint(p)) continue;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    sortFrontToBack(out);
    return out;
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask) {
    auto all = overlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask) {
    syncTransforms();
    std::vector<Collider*> out;
    // Written this way round so that NaN is turned away as well.
    if (!(radius > 0)) return out;
    b2CircleShape probe;
    probe.m_radius = radius;
    probe.m_p.Set(center.x, center.y);
    FixtureList query;
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    world_->QueryAABB(&query, box);
    // The probe's centre is already in world coordinates, so its own transform is the identity.
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : query.fixtures) {
        Collider* c = colliderOf(f);
        if (!c || !inMask(*c, layerMask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child)
            if (b2TestOverlap(shape, child, &probe, 0, f->GetBody()->GetTransform(), identity)) {
                out.push_back(c);
                break;
            }
    }
    sortFrontToBack(out);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                                std::uint32_t layerMask) {
    // Without a length or direction the ray is a point: the front collider there is returned, and
    // the other fields of the hit keep their defaults.
    if (!(maxDistance > 0) || direction.lengthSquared() < 1e-12f) {
        Collider* c = overlapPoint(origin, layerMask);
        if (!c) return std::nullopt;
        RaycastHit hit;
        hit.collider = c;
        hit.point = origin;
        return hit;
    }
    syncTransforms();
    Vec2 end = origin + direction.normalized() * maxDistance;
    ClosestRay ray(layerMask);
    // Box2D does not report a circle or polygon that contains the origin.
    world_->RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!ray.hit.collider) return std::nullopt;
    // The direction was normalised, so its own length does not matter: a fraction of 0.25 with
    // maxDistance 20 is a distance of 5.
    ray.hit.distance = ray.hit.fraction * maxDistance;
    return ray.hit;
}

}  // namespace engine
