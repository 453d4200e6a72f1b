/*
 * Shared base for the physics tests: an engine with a physics world, short builders for common
 * objects, and a log of notices. A test builds its scene, attaches listeners, advances by whole
 * fixed steps and then queries the log by object name and kind. All listeners of a test write to
 * the same log, so its order is the order of delivery across objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace physicstest {

using engine::BodyType;
using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Vec2;

// One delivered notice. Names are kept as text, so an entry can still be searched after its
// objects are destroyed, but the pointers inside collision are of use only while those objects
// live. For trigger notices collision is just a default value.
struct Notice {
    std::uint64_t step;  // physics steps done when it arrived
    std::string kind;    // "collisionEnter", "collisionExit", "triggerEnter", "triggerExit"
    std::string self;    // receiving object
    std::string other;   // the other collider's object
    Collision collision;
};

// Writes every physics notice its object receives into a shared list; optional reactions.
class Listener : public engine::Component {
  public:
    // Keeps references to the log and the physics world, so both have to outlive any notice that
    // is delivered.
    Listener(std::vector<Notice>& log, PhysicsWorld& physics) : log_(log), physics_(physics) {}

    // Optional reactions, skipped when empty. They run after the notice has been recorded, so the
    // log has the entry even if the reaction destroys one of the objects whose names it needs.
    std::function<void(Listener&, const Collision&)> onEnter;
    std::function<void(Listener&, Collider&)> onTrigger;

    void onCollisionEnter(const Collision& c) override {
        record("collisionEnter", c.collider, &c);
        if (onEnter) onEnter(*this, c);
    }
    void onCollisionExit(const Collision& c) override { record("collisionExit", c.collider, &c); }
    void onTriggerEnter(Collider& other) override {
        record("triggerEnter", &other, nullptr);
        if (onTrigger) onTrigger(*this, other);
    }
    void onTriggerExit(Collider& other) override { record("triggerExit", &other, nullptr); }

  private:
    void record(const char* kind, Collider* other, const Collision* c) {
        // stepCount is read at the moment of delivery, which lets tests compare the steps of two
        // notices.
        log_.push_back({physics_.stepCount(), kind, gameObject().name(), other->gameObject().name(),
                        c ? *c : Collision{}});
    }
    std::vector<Notice>& log_;
    PhysicsWorld& physics_;
};

// A headless engine with a physics world and nothing else. physicsSteps advances frames of exactly
// one fixed step each.
class PhysicsTest : public testing_support::EngineFixture {
  protected:
    // The base class is built first, so engine() is ready when the physics system is added.
    PhysicsTest() : physics(engine().addSystem<PhysicsWorld>()) {}

    PhysicsWorld& physics;
    std::vector<Notice> log;

    void physicsSteps(int n) {
        // One frame for each fixed step makes n mean exactly n steps, with no time left over for a
        // later call.
        for (int i = 0; i < n; ++i) engine().advance(engine::Clock::kFixedDeltaTime);
    }

    GameObject* object(const std::string& name, Vec2 position, float degrees = 0,
                       GameObject* parent = nullptr) {
        GameObject* o = world().createObject(name, parent);
        // Set after the parent is known and through the world-space setters, so position and
        // degrees are world values for children too.
        o->transform().setPosition(position);
        o->transform().setRotation(degrees);
        return o;
    }
    // A static floor whose top is at y = top.
    GameObject* floor(const std::string& name = "floor", float top = 0, float width = 20) {
        // The box is 1 high, so its centre lies half a unit under the wanted top: top = 0 gives a
        // box from y = -1 to 0. It is static because it gets no Rigidbody.
        GameObject* o = object(name, {0, top - 0.5f});
        o->addComponent<BoxCollider>(Vec2{width, 1});
        return o;
    }
    GameObject* ball(const std::string& name, Vec2 position, float radius = 0.5f) {
        GameObject* o = object(name, position);
        o->addComponent<Rigidbody>();
        o->addComponent<CircleCollider>(radius);
        return o;
    }
    // Returns the listener so that a test can set onEnter or onTrigger on it. Each call adds
    // another one, and a second on the same object would log its notices twice.
    Listener* listen(GameObject* o) { return o->addComponent<Listener>(log, physics); }

    std::vector<Notice> noticesOf(const std::string& self) const {
        std::vector<Notice> out;
        for (auto& n : log)
            if (n.self == self) out.push_back(n);
        return out;
    }
    int count(const std::string& self, const std::string& kind) const {
        int n = 0;
        // The condition adds 1 for a match and 0 otherwise.
        for (auto& e : log) n += e.self == self && e.kind == kind;
        return n;
    }
    // Steps until the body has been still (below 0.01 units per second) for a while.
    void settle(Rigidbody* body, int maxSteps = 500) {
        // Counts slow steps in a row and needs ten of them. A single faster step sets the count
        // back to 0, so a brief halt at the top of a bounce is not taken for rest. Reaching
        // maxSteps ends the loop without a failure, so callers check the expected state
        // themselves.
        int still = 0;
        for (int i = 0; i < maxSteps && still < 10; ++i) {
            // Steps before reading the velocity, so that the zero speed of a newly made body is
            // not counted as stillness.
            physicsSteps(1);
            still = body->velocity().length() < 0.01f ? still + 1 : 0;
        }
    }
};

}  // namespace physicstest
