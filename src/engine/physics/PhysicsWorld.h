#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"

class b2World;
class b2Body;

namespace engine {

class Collider;
class ContactTracker;
class Rigidbody;

// The Box2D world behind the engine's bodies and colliders. Added once per engine
// (`engine.addSystem<PhysicsWorld>(settings)`) before any object with physics is made; components
// find it with `engine().system<PhysicsWorld>()`.
//
// Each fixed step: poses that game code set on transforms go into the bodies (dynamic bodies jump
// there, kinematic and moved static colliders are driven there, so what they push sees the motion),
// Box2D steps, dynamic bodies write their pose back to their transforms, speed caps apply, and then
// the contact and trigger notices of the step are delivered: never from inside Box2D, so handlers may
// create and destroy bodies and objects freely.
class PhysicsWorld : public Subsystem {
  public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(float dt) override { step(dt); }
    // One step of dt seconds, with the transform sync before and the notices after.
    void step(float dt);
    // Moves bodies to where their transforms are now, without stepping; queries do this first.
    void syncTransforms();

    const PhysicsSettings& settings() const { return settings_; }
    Vec2 gravity() const { return settings_.gravity; }
    void setGravity(Vec2 g);
    void setContinuousPhysics(bool on);
    int layerFromName(std::string_view name) const { return settings_.layerFromName(name); }
    bool layersCollide(int a, int b) const { return settings_.layersCollide(a, b); }
    // Takes effect at once for existing colliders: pairs that are switched off stop touching (their
    // exit notices come after the next step), pairs switched on start colliding in the next step.
    void setLayerCollision(int a, int b, bool collide);

    // Every collider containing the point (triggers too), frontmost first.
    std::vector<Collider*> overlapPointAll(Vec2 point, std::uint32_t layerMask = PhysicsSettings::kAllLayers);
    // The frontmost collider containing the point, or null.
    Collider* overlapPoint(Vec2 point, std::uint32_t layerMask = PhysicsSettings::kAllLayers);
    // Every collider that overlaps the circle, frontmost first.
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius,
                                            std::uint32_t layerMask = PhysicsSettings::kAllLayers);
    // The nearest collider the ray enters within maxDistance. A zero-length ray is a point query
    // (the frontmost collider at the origin, distance 0). A ray starting inside a shape does not
    // hit that shape.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                      std::uint32_t layerMask = PhysicsSettings::kAllLayers);

    // Front to back order for the point queries: higher = drawn in front. The renderer sets it;
    // ties, and every collider while none is set, put the collider made later in front.
    using DrawOrderProvider = std::function<long(const Collider&)>;
    void setDrawOrderProvider(DrawOrderProvider provider) { drawOrder_ = std::move(provider); }

    std::uint64_t stepCount() const { return stepCount_; }
    // Wall-clock seconds spent in step() so far (sync, Box2D, notices): the physics share of a
    // frame for the benchmarks.
    double stepSeconds() const { return stepSeconds_; }
    std::size_t bodyCount() const { return rigidbodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    // Collider pairs that touch or have notices pending; for leak checks.
    std::size_t trackedPairCount() const;
    b2World& box2d() { return *world_; }

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class ContactTracker;

    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    // Pairs for proxies that were touched (type changes, refiltering) are made now rather than at
    // the end of the next step, so a contact that goes on is not reported as an exit and an entry.
    void findNewContacts();
    // Box2D asserts on a body placed at infinity; content can add up to one (huge parent offsets).
    static bool isFinitePose(Vec2 position, float degrees);
    // Jumps a body to a pose and wakes it and whatever it touches there.
    static void teleport(b2Body* body, Vec2 position, float degrees);
    void syncBeforeStep(float dt, bool drive);
    void syncAfterStep();
    void sortFrontToBack(std::vector<Collider*>& colliders) const;

    PhysicsSettings settings_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> drivenColliders_;  // own bodies driven during this step
    DrawOrderProvider drawOrder_;
    std::uint64_t stepCount_ = 0;
    double stepSeconds_ = 0;
    bool needNewContacts_ = false;
};

}  // namespace engine
