/*
 * Runs one scene twice, in a bare Box2D world and through the engine, and demands bit-identical
 * body positions after 150 steps. Bodies are made in the same order with the same values in both,
 * and the two worlds step in turn. Box2D's result depends on creation order and on the last bit of
 * its input, so a change to either side must be mirrored on the other.
 */
#include <box2d/box2d.h>

#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

class SameAsBox2d : public PhysicsTest {};

// The engine's syncing must not disturb the simulation: a pile of particles below a moved, rotated
// parent ends exactly where Box2D alone puts it.
TEST_F(SameAsBox2d, APileSettlesExactlyAsInBox2dAlone) {
    b2World raw(b2Vec2(0, -9.81f));
    auto rawBox = [&](Vec2 c, Vec2 size) {
        b2BodyDef def;
        def.position.Set(c.x, c.y);
        b2PolygonShape box;
        // SetAsBox takes half extents, while BoxCollider takes the full size.
        box.SetAsBox(size.x / 2, size.y / 2);
        raw.CreateBody(&def)->CreateFixture(&box, 0);
        object("wall", c)->addComponent<BoxCollider>(size);
    };
    rawBox({0, -0.5f}, {8, 1});
    rawBox({-3.5f, 3}, {1, 6});
    rawBox({3.5f, 3}, {1, 6});

    GameObject* water = object("Water", {1.25f, -0.75f}, 30);
    std::vector<b2Body*> rawBodies;
    std::vector<GameObject*> particles;
    for (int i = 0; i < 60; ++i) {
        // Ten columns and six rows, 0.55 apart. With a diameter of 0.5 the particles start without
        // touching each other or the walls.
        GameObject* o = object("p", {-2.5f + 0.55f * float(i % 10), 1 + 0.55f * float(i / 10)}, 0, water);
        o->addComponent<Rigidbody>()->setGravityScale(6);
        o->addComponent<CircleCollider>(0.25f);
        particles.push_back(o);
        // Where the transform really is after going through the parent, to the last bit.
        const Vec2 p = o->transform().position();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.gravityScale = 6;
        b2Body* body = raw.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.25f;
        b2FixtureDef fd;
        fd.shape = &circle;
        // Density and friction have to equal what the CircleCollider gives its shape, or the two
        // piles drift apart.
        fd.density = 1;
        fd.friction = 0.2f;
        body->CreateFixture(&fd);
        rawBodies.push_back(body);
    }
    for (int i = 0; i < 150; ++i) {
        // Time step and iteration counts must match those of the engine's step.
        raw.Step(0.02f, 8, 3);
        physicsSteps(1);
    }
    int moved = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        b2Vec2 expected = rawBodies[i]->GetPosition();
        b2Vec2 got = particles[i]->getComponent<Rigidbody>()->body()->GetPosition();
        // Compared exactly on purpose. The transform below gets a tolerance, because it passes
        // through the rotated parent and is rounded.
        EXPECT_EQ(got.x, expected.x) << i;
        EXPECT_EQ(got.y, expected.y) << i;
        EXPECT_NEAR(particles[i]->transform().position().x, expected.x, 1e-4) << i;
        moved += expected.y < 1;
    }
    EXPECT_GT(moved, 20) << "the pile did fall";
}

}  // namespace
}  // namespace physicstest
