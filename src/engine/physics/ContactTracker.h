#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class PhysicsWorld;

inline Collider* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// Box2D's contact callbacks only record: which collider pairs start and stop touching. After the
// step, deliver() turns that into one enter and/or one exit notice per pair and kind (collision or
// trigger), on both sides. A pair is counted by its Box2D contacts, so a shape made of several
// fixtures (polygon pieces, edge segments) enters once and exits when its last contact ends, and a
// contact that Box2D rebuilds between steps (type change, new shape) is not reported again.
// Also the layer filter.
class ContactTracker : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Calls the notices gathered since the last delivery. Handlers may change the world; what they
    // cause is delivered next time.
    void deliver();
    std::size_t trackedPairs() const { return pairs_.size(); }

  private:
    struct Key {
        std::uint64_t first = 0, second = 0;  // collider serials, first < second
        bool trigger = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ (k.second << 1) ^ k.trigger);
        }
    };
    // Seen from the first collider: normal from first into second, velocity of first minus second.
    struct ContactData {
        std::array<ContactPoint, 2> points{};
        int count = 0;
        Vec2 normal;
        Vec2 relativeVelocity;
    };
    struct Pair {
        Ref<Collider> first, second;
        int touching = 0;       // Box2D contacts of this pair that touch now
        bool reported = false;  // the last notice delivered was an enter
        bool dirty = false;
        bool begun = false;  // a contact began since the last delivery
        ContactData enter;
        ContactData exit;
    };

    bool keyFor(b2Contact* contact, Key& key, Collider*& first, Collider*& second, bool& swapped) const;
    static ContactData capture(b2Contact* contact, bool swapped, bool withPoints);
    void markDirty(const Key& key, Pair& pair);
    void deliverTo(Collider& self, Collider& other, const ContactData& data, bool asFirst, bool trigger,
                   bool enter);

    PhysicsWorld& world_;
    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Key> dirty_;
};

}  // namespace engine
