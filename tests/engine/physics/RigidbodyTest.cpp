/*
 * Checks how a Rigidbody and its object's transform drive each other, and what becomes of
 * colliders when the body changes, is removed or comes late. Dynamic bodies write their simulated
 * position to the transform, while kinematic and static ones are also moved by setting it. Most
 * tests place objects, run fixed steps of 0.02 seconds and compare against distances worked out by
 * hand. Some also read Box2D's own body count, to see that nothing is left behind or made twice.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

class Bodies : public PhysicsTest {};

TEST_F(Bodies, GravityScaleSetsHowFastABodyFalls) {
    std::vector<GameObject*> balls;
    for (float scale : {0.0f, 1.0f, 6.0f}) {
        // Spaced 3 units apart so that the balls fall without touching each other.
        GameObject* b = ball("ball" + std::to_string(int(scale)), {float(balls.size()) * 3, 0});
        b->getComponent<Rigidbody>()->setGravityScale(scale);
        balls.push_back(b);
    }
    physicsSteps(25);  // half a second
    // Half of g times t squared with t = 0.5: about -1.23 at scale 1 and -7.36 at scale 6.
    const float expected[] = {0.0f, -9.81f * 0.5f * 0.25f, -9.81f * 6 * 0.5f * 0.25f};
    // Stepped, n steps fall (n + 1) / n times the exact distance, which is 4% too far for 25 steps
    // and inside the 5% allowed. The added 1e-4 keeps the tolerance above zero for the ball that
    // floats.
    for (std::size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(balls[i]->name());
        // Semi-implicit Euler runs a little ahead of the exact fall.
        EXPECT_NEAR(balls[i]->transform().position().y, expected[i], std::fabs(expected[i]) * 0.05f + 1e-4f);
    }
    EXPECT_EQ(balls[0]->getComponent<Rigidbody>()->velocity(), Vec2(0, 0)) << "floats";
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndCarriesWhatLiesOnIt) {
    GameObject* platform = object("platform", {0, 0});
    auto* body = platform->addComponent<Rigidbody>(BodyType::Kinematic);
    platform->addComponent<BoxCollider>(Vec2{6, 0.5f});
    GameObject* crate = object("crate", {0, 0.75f});
    crate->addComponent<Rigidbody>();
    crate->addComponent<BoxCollider>(Vec2{1, 1})->setFriction(1);
    // The crate has to be at rest before the platform moves, so that any sideways motion measured
    // later comes from the platform.
    settle(crate->getComponent<Rigidbody>());
    ASSERT_NEAR(crate->transform().position().x, 0, 1e-3);

    // Moved by game code each frame, as a tween does: 2 units per second.
    for (int i = 1; i <= 50; ++i) {
        // 0.04 units in a step of 0.02 seconds is 2 units per second, the speed the crate should
        // end up with.
        platform->transform().setPosition({float(i) * 0.04f, 0});
        physicsSteps(1);
        EXPECT_NEAR(body->position().x, float(i) * 0.04f, 1e-4) << "step " << i;
    }
    EXPECT_NEAR(platform->transform().position().x, 2, 1e-4) << "the transform stays where it was put";
    // Friction took the crate along: it slipped while the platform started, then rode at its speed.
    EXPECT_GT(crate->transform().position().x, 1.5f);
    EXPECT_NEAR(crate->getComponent<Rigidbody>()->velocity().x, 2, 0.05f);
    // A velocity left over here would carry the platform on past the place where its transform was
    // last put.
    EXPECT_EQ(body->velocity(), Vec2(0, 0)) << "driving leaves no velocity behind";

    // A long jump is a jump.
    platform->transform().setPosition({50, 0});
    physicsSteps(1);
    EXPECT_NEAR(body->position().x, 50, 1e-4);
}

TEST_F(Bodies, AKinematicBodyMovesByItsVelocityAndByMovePosition) {
    GameObject* mover = object("mover", {0, 0});
    auto* body = mover->addComponent<Rigidbody>(BodyType::Kinematic);
    mover->addComponent<BoxCollider>();
    body->setVelocity({1, 0});
    physicsSteps(50);
    EXPECT_NEAR(mover->transform().position().x, 1, 1e-3);
    EXPECT_NEAR(mover->transform().position().y, 0, 1e-6) << "no gravity on a kinematic body";

    // With the velocity cleared, the move from (1, 0) to (1.5, 0.5) can only come from
    // movePosition.
    body->setVelocity({0, 0});
    body->movePosition({1.5f, 0.5f});
    physicsSteps(1);
    EXPECT_NEAR(mover->transform().position().x, 1.5f, 1e-3);
    EXPECT_NEAR(mover->transform().position().y, 0.5f, 1e-3);
    // Further steps would show drift if the move had left a velocity on the body.
    physicsSteps(5);
    EXPECT_NEAR(mover->transform().position().x, 1.5f, 1e-3) << "the move ends at its target";
}

TEST_F(Bodies, AMovedStaticColliderPushesAndWakesWhatRestsOnIt) {
    GameObject* shelf = object("shelf", {0, 0});
    shelf->addComponent<BoxCollider>(Vec2{4, 0.5f});
    GameObject* b = ball("ball", {0, 0.75f});
    auto* body = b->getComponent<Rigidbody>();
    // Steps until the ball sleeps, with a cap of 200 steps so that a ball that never rests fails
    // the assertion below instead of hanging the test.
    for (int i = 0; i < 200 && body->isAwake(); ++i) physicsSteps(1);
    // The rest of the test is about waking: a ball still awake would follow the shelf anyway and
    // prove nothing.
    ASSERT_FALSE(body->isAwake()) << "the ball went to sleep";

    // The shelf rises, as a pin a tween pushes up.
    for (int i = 1; i <= 25; ++i) {
        shelf->transform().setPosition({0, float(i) * 0.04f});
        physicsSteps(1);
    }
    // The shelf's top is 0.25 above its centre and the ball's radius is 0.5, so the ball rests
    // 0.75 above the shelf: 1 + 0.75 here, and -5 + 0.75 after the drop.
    EXPECT_NEAR(b->transform().position().y, 1.75f, 0.1f);
    // And drops away: the ball follows.
    shelf->transform().setPosition({0, -5});
    physicsSteps(100);
    EXPECT_NEAR(b->transform().position().y, -4.25f, 0.1f);
}

TEST_F(Bodies, SettingTheTransformOfADynamicBodyMovesItAndKeepsItsVelocity) {
    GameObject* b = ball("ball", {0, 0});
    auto* body = b->getComponent<Rigidbody>();
    body->setGravityScale(0);
    body->setVelocity({2, 0});
    physicsSteps(10);
    b->transform().setPosition({-10, 3});
    physicsSteps(10);
    // Ten steps make 0.2 seconds, so at 2 units per second the ball gets from -10 to -9.6.
    EXPECT_NEAR(b->transform().position().x, -10 + 2 * 0.2f, 1e-3);
    EXPECT_NEAR(b->transform().position().y, 3, 1e-4);
    EXPECT_NEAR(body->velocity().x, 2, 1e-4);
}

TEST_F(Bodies, RemoveBodyLeavesTheObjectInPlaceAsAStaticCollider) {
    GameObject* fish = ball("fish", {0, 5});
    auto* body = fish->getComponent<Rigidbody>();
    physicsSteps(10);
    const Vec2 at = fish->transform().position();
    body->removeBody();
    EXPECT_FALSE(body->hasBody());
    // The static collider that remains does not count as a body here.
    EXPECT_EQ(physics.bodyCount(), 0u);
    physicsSteps(50);
    EXPECT_EQ(fish->transform().position(), at) << "gravity no longer moves it";
    // With the body removed, setting a velocity or adding a force must be harmless and move
    // nothing.
    body->setVelocity({5, 5});
    body->addForce({0, 100});
    physicsSteps(5);
    EXPECT_EQ(fish->transform().position(), at);

    // Its collider stays, static: found by queries, and what falls on it lands.
    EXPECT_EQ(physics.overlapPoint(at), fish->getComponent<Collider>());
    GameObject* drop = ball("drop", at + Vec2{0, 2});
    physicsSteps(100);
    // Two balls of radius 0.5 touch when their centres are 1 unit apart.
    EXPECT_NEAR(drop->transform().position().y, at.y + 1, 0.05f);
    // It can still be tweened around; the collider goes with it.
    fish->transform().setPosition({20, 0});
    // Queried without a step in between, so the static collider has to follow the transform by the
    // time of the query.
    EXPECT_EQ(physics.overlapPoint({20, 0}), fish->getComponent<Collider>());
}

TEST_F(Bodies, FreezeRotationKeepsABodyUpright) {
    // Two boxes on a slope: one tumbles, the frozen one slides without turning.
    GameObject* slope = object("slope", {0, 0}, -30);
    slope->addComponent<BoxCollider>(Vec2{20, 1});
    std::vector<Rigidbody*> bodies;
    for (bool freeze : {false, true}) {
        // Just above the slope's surface.
        GameObject* b = object(freeze ? "frozen" : "free", {freeze ? 3.0f : -3.0f, freeze ? -0.52f : 2.95f});
        auto* body = b->addComponent<Rigidbody>();
        body->setFreezeRotation(freeze);
        // Both bodies are circles of the same size, so frozen rotation is what separates rolling
        // from sliding.
        b->addComponent<CircleCollider>(0.5f);
        bodies.push_back(body);
    }
    physicsSteps(60);
    EXPECT_GT(std::fabs(bodies[0]->gameObject().transform().rotation()), 30) << "the free ball rolls";
    EXPECT_EQ(bodies[1]->gameObject().transform().rotation(), 0);
    EXPECT_EQ(bodies[1]->angularVelocity(), 0);
    EXPECT_GT(std::fabs(bodies[1]->velocity().x), 0.5f) << "and slides";
}

TEST_F(Bodies, AKinematicBodySetFreeFallsAndAMaxSpeedCapsIt) {
    GameObject* wood = object("wood", {0, 0});
    auto* body = wood->addComponent<Rigidbody>(BodyType::Kinematic);
    wood->addComponent<BoxCollider>();
    physicsSteps(20);
    EXPECT_EQ(wood->transform().position().y, 0);
    body->setKinematic(false);
    body->setMaxSpeed(3);
    physicsSteps(50);
    EXPECT_NEAR(body->velocity().length(), 3, 1e-4);
    // The cap of 3 is reached after about 0.3 seconds, so one second of falling covers a little
    // over 2.5 units. It stays short of the 3 that full speed from the start would give.
    EXPECT_LT(wood->transform().position().y, -2.5f);
    EXPECT_GT(wood->transform().position().y, -3.1f) << "never faster than 3 units per second";
}

TEST_F(Bodies, MassComesFromDensityUnlessSet) {
    GameObject* b = object("b", {0, 0});
    auto* body = b->addComponent<Rigidbody>();
    auto* box = b->addComponent<BoxCollider>(Vec2{2, 1});
    // Area times density: 2 * 1 at first, then 2 * 3 = 6 once the density is 3.
    EXPECT_NEAR(body->mass(), 2, 1e-4);
    box->setDensity(3);
    EXPECT_NEAR(body->mass(), 6, 1e-4);
    body->setMass(0.5f);
    EXPECT_NEAR(body->mass(), 0.5f, 1e-5);
    box->setSize({4, 4});
    EXPECT_NEAR(body->mass(), 0.5f, 1e-5) << "a set mass survives a new shape";
    // Zero drops the set mass and goes back to density, now for the new size: 4 * 4 * 3 = 48.
    body->setMass(0);
    EXPECT_NEAR(body->mass(), 48, 1e-3);
}

TEST_F(Bodies, ValuesSetBeforeTheBodyExistsApplyWhenItIsMade) {
    GameObject* b = object("b", {0, 0});
    // Inactive before the components are added, so no body exists yet and the setters have to
    // remember their values.
    b->setActive(false);
    auto* body = b->addComponent<Rigidbody>();
    b->addComponent<CircleCollider>(0.5f);
    body->setGravityScale(0);
    body->setVelocity({1, 0});
    EXPECT_FALSE(body->hasBody());
    b->setActive(true);
    ASSERT_TRUE(body->hasBody());
    physicsSteps(50);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-3);
    EXPECT_NEAR(b->transform().position().y, 0, 1e-6);
}

TEST_F(Bodies, DeactivatingPausesTheBodyAndDestroyingRemovesIt) {
    GameObject* b = ball("ball", {0, 0});
    b->setActive(false);
    physicsSteps(20);
    EXPECT_EQ(b->transform().position(), Vec2(0, 0));
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    // Moved while inactive: the body must start from here on activation, not from where it was
    // paused.
    b->transform().setPosition({4, 4});
    b->setActive(true);
    physicsSteps(1);
    EXPECT_NEAR(b->transform().position().x, 4, 1e-4) << "picks up where the object was put";
    // Gravity already acts in the first step after activation.
    EXPECT_LT(b->transform().position().y, 4);

    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(physics.colliderCount(), 1u);
    world().destroy(b);
    // The destroyed object is given a step to go before the counts are read.
    step(1);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 0u);
    // Asks Box2D itself, so a static body left over from the collider would show even if the
    // engine's own counts were zero.
    EXPECT_EQ(physics.box2d().GetBodyCount(), 0);
}

TEST_F(Bodies, ColliderAndBodyInAnyOrderEndOnOneBody) {
    GameObject* first = object("colliderFirst", {0, 2});
    first->addComponent<CircleCollider>(0.5f);
    EXPECT_EQ(physics.box2d().GetBodyCount(), 1) << "static until the body comes";
    first->addComponent<Rigidbody>();
    // Still one: the collider must join the new body, with no separate static body remaining
    // beside it.
    EXPECT_EQ(physics.box2d().GetBodyCount(), 1);
    EXPECT_EQ(first->getComponent<Collider>()->attachedRigidbody(), first->getComponent<Rigidbody>());

    // Destroying just the body leaves a static collider.
    world().destroy(first->getComponent<Rigidbody>());
    step(1);
    const Vec2 at = first->transform().position();
    physicsSteps(20);
    EXPECT_EQ(first->transform().position(), at);
    EXPECT_EQ(first->getComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(first->getComponent<Collider>()->hasShape());
}

TEST_F(Bodies, AColliderFollowsChangesOfScale) {
    GameObject* drop = object("drop", {0, 0});
    drop->addComponent<Rigidbody>()->setGravityScale(0);
    drop->addComponent<CircleCollider>(0.5f);
    EXPECT_TRUE(physics.overlapPoint({0.7f, 0}) == nullptr);
    drop->transform().setLocalScale({2, 2});
    // The new scale is given a step to reach the shape. The radius becomes 0.5 * 2 = 1, and after
    // the second change 0.5 * 0.1 = 0.05, which lies between the two points probed.
    physicsSteps(1);
    EXPECT_NE(physics.overlapPoint({0.9f, 0}), nullptr);
    drop->transform().setLocalScale({0.1f, 0.1f});
    physicsSteps(1);
    EXPECT_EQ(physics.overlapPoint({0.06f, 0}), nullptr);
    EXPECT_NE(physics.overlapPoint({0.04f, 0}), nullptr);
}

}  // namespace
}  // namespace physicstest
