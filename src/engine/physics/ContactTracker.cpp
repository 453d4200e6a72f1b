#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Gone or on its way out: a queued destroy of the collider or of any object above it.
bool leaving(const Collider& c) {
    if (c.isDestroyed()) return true;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->isDestroyed()) return true;
    return false;
}

Vec2 toVec(const b2Vec2& v) {
    return {v.x, v.y};
}

bool anyWants(const GameObject& o, std::uint8_t kinds) {
    for (const auto& c : o.components())
        if (c->wants(kinds)) return true;
    return false;
}

// Whether anything would hear of a touch of this collider: its object or its body's object has a
// component that takes contact notices (or has not been offered one yet).
bool heard(const Collider& c, bool trigger) {
    const std::uint8_t kinds = trigger ? Component::kTriggerEnterNotice | Component::kTriggerExitNotice
                                       : Component::kCollisionEnterNotice | Component::kCollisionExitNotice;
    if (anyWants(c.gameObject(), kinds)) return true;
    const Rigidbody* rb = c.attachedRigidbody();
    return rb && &rb->gameObject() != &c.gameObject() && anyWants(rb->gameObject(), kinds);
}

}  // namespace

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider* ca = colliderOf(a);
    const Collider* cb = colliderOf(b);
    if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
    return world_.settings().layersCollide(ca->layer(), cb->layer());
}

bool ContactTracker::keyFor(b2Contact* contact, Key& key, Collider*& first, Collider*& second,
                            bool& swapped) const {
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return false;
    swapped = b->serial() < a->serial();
    first = swapped ? b : a;
    second = swapped ? a : b;
    key.first = first->serial();
    key.second = second->serial();
    key.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    return true;
}

ContactTracker::ContactData ContactTracker::capture(b2Contact* contact, bool swapped, bool withPoints) {
    ContactData d;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    b2Vec2 at{};
    bool haveAt = false;
    if (withPoints) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        d.count = contact->GetManifold()->pointCount;
        for (int i = 0; i < d.count && i < 2; ++i)
            d.points[std::size_t(i)] = {toVec(wm.points[i]), wm.separations[i]};
        if (d.count > 0) {
            d.normal = toVec(wm.normal);  // Box2D: from A into B
            at = wm.points[0];
            haveAt = true;
        }
    }
    b2Vec2 va = haveAt ? bodyA->GetLinearVelocityFromWorldPoint(at) : bodyA->GetLinearVelocity();
    b2Vec2 vb = haveAt ? bodyB->GetLinearVelocityFromWorldPoint(at) : bodyB->GetLinearVelocity();
    d.relativeVelocity = toVec(va - vb);
    if (swapped) {
        d.normal = -d.normal;
        d.relativeVelocity = -d.relativeVelocity;
    }
    return d;
}

void ContactTracker::markDirty(const Key& key, Pair& pair) {
    if (pair.dirty) return;
    pair.dirty = true;
    dirty_.push_back(key);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Key key;
    Collider *first = nullptr, *second = nullptr;
    bool swapped = false;
    if (!keyFor(contact, key, first, second, swapped)) return;
    // Water drops touch each other all the time and nobody listens: such pairs are not kept. (A
    // listener added while they touch hears neither this touch's enter nor its exit.)
    if (!pairs_.contains(key) && !heard(*first, key.trigger) && !heard(*second, key.trigger)) return;
    auto [it, added] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (added) {
        pair.first.reset(first);
        pair.second.reset(second);
    }
    ++pair.touching;
    if (!pair.begun) {
        pair.begun = true;
        pair.enter = capture(contact, swapped, !key.trigger);
    }
    markDirty(key, pair);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Key key;
    Collider *first = nullptr, *second = nullptr;
    bool swapped = false;
    if (!keyFor(contact, key, first, second, swapped)) return;
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    if (pair.touching > 0) --pair.touching;
    if (pair.touching == 0) pair.exit = capture(contact, swapped, false);
    markDirty(key, pair);
}

void ContactTracker::deliver() {
    if (dirty_.empty()) return;
    std::vector<Key> keys;
    keys.swap(dirty_);
    for (const Key& key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& pair = it->second;
        pair.dirty = false;
        Collider* first = pair.first.get();
        Collider* second = pair.second.get();
        if (!first || !second) {
            // A destroyed collider took its fixtures (and contacts) with it.
            pairs_.erase(it);
            continue;
        }
        // A touch that came and went within the step still enters and exits; one that Box2D ended
        // and re-made since the last delivery is still the same touch.
        const bool enter = !pair.reported && (pair.touching > 0 || pair.begun);
        const bool exit = (pair.reported || enter) && pair.touching == 0;
        const ContactData enterData = pair.enter;
        const ContactData exitData = pair.exit;
        pair.begun = false;
        pair.reported = pair.touching > 0;
        // Handlers may add and remove pairs: nothing below uses `it` or `pair`.
        if (pair.touching == 0) pairs_.erase(it);

        Ref<Collider> a(first), b(second);
        auto run = [&](bool isEnter, const ContactData& data) {
            if (!a || !b || leaving(*a) || leaving(*b)) return;
            deliverTo(*a, *b, data, true, key.trigger, isEnter);
            if (!a || !b || leaving(*a) || leaving(*b)) return;
            deliverTo(*b, *a, data, false, key.trigger, isEnter);
        };
        if (enter) run(true, enterData);
        if (exit) run(false, exitData);
    }
}

void ContactTracker::deliverTo(Collider& self, Collider& other, const ContactData& data, bool asFirst,
                               bool trigger, bool enter) {
    Collision c;
    if (!trigger) {
        c.collider = &other;
        c.thisCollider = &self;
        c.gameObject = &other.gameObject();
        c.rigidbody = other.attachedRigidbody();
        c.contacts = data.points;
        c.contactCount = data.count;
        // Stored from the first collider's side; the normal points into the receiver.
        c.normal = asFirst ? -data.normal : data.normal;
        c.relativeVelocity = asFirst ? data.relativeVelocity : -data.relativeVelocity;
    }
    // The collider's object hears it, and the body's object when the body sits on a parent.
    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != receivers[0])
        receivers[1] = &rb->gameObject();
    Ref<Collider> selfRef(&self), otherRef(&other);
    const std::uint8_t kind =
        trigger ? (enter ? Component::kTriggerEnterNotice : Component::kTriggerExitNotice)
                : (enter ? Component::kCollisionEnterNotice : Component::kCollisionExitNotice);
    for (GameObject* target : receivers) {
        if (!target || !target->activeInHierarchy() || target->isDestroyed()) continue;
        // Most touches are between particles nobody listens to: no list to build for them.
        bool anyListener = false;
        for (auto& comp : target->components()) anyListener = anyListener || comp->wants(kind);
        if (!anyListener) continue;
        Ref<GameObject> targetRef(target);
        std::vector<Ref<Component>> components;
        components.reserve(target->components().size());
        for (auto& comp : target->components()) components.emplace_back(comp.get());
        for (auto& ref : components) {
            if (!selfRef || !otherRef || leaving(self) || leaving(other) || !targetRef) return;
            Component* comp = ref.get();
            if (!comp || comp->isDestroyed() || !comp->wants(kind) || !target->activeInHierarchy()) continue;
            if (trigger) {
                if (enter)
                    comp->onTriggerEnter(other);
                else
                    comp->onTriggerExit(other);
            } else {
                if (enter)
                    comp->onCollisionEnter(c);
                else
                    comp->onCollisionExit(c);
            }
        }
    }
}

}  // namespace engine
