/*
 * Checks that a notice handler may destroy, create or change objects while notices are still being
 * delivered. Each test hangs a reaction on a listener, steps until the touch happens, then looks
 * at the log and at what the physics world still holds. Where both sides listen, the order in
 * which the objects were made matters, as the one made first is told first.
 */
#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

class HandlerSafety : public PhysicsTest {};

TEST_F(HandlerSafety, DestroyingTheOtherSkipsItsSideAndItsLaterNotices) {
    // The ball's lowest point is 0.02 above the floor, so it lands within the first few steps.
    GameObject* b = ball("ball", {0, 0.52f});  // made first: told first
    GameObject* ground = floor("floor", 0);
    listen(ground);
    listen(b)->onEnter = [](Listener& self, const Collision& c) { self.world().destroy(c.gameObject); };
    physicsSteps(3);

    EXPECT_EQ(count("ball", "collisionEnter"), 1);
    EXPECT_EQ(count("floor", "collisionEnter"), 0) << "the floor was destroyed before its turn";
    physicsSteps(40);
    EXPECT_EQ(world().find("floor"), nullptr);
    EXPECT_LT(b->transform().position().y, -1) << "the floor's body is gone";
    // The one entry is the ball's own enter. The touch ended because its partner was destroyed,
    // and that must not reach the ball as an exit.
    EXPECT_EQ(log.size(), 1u) << "no exit for a destroyed collider";
}

TEST_F(HandlerSafety, DestroyingItselfSkipsThePartnersSide) {
    GameObject* b = ball("ball", {0, 0.52f});  // made first: told first
    GameObject* ground = floor("floor", 0);
    listen(ground);
    listen(b)->onEnter = [](Listener& self, const Collision&) { self.world().destroy(&self.gameObject()); };
    physicsSteps(5);

    EXPECT_EQ(count("ball", "collisionEnter"), 1);
    EXPECT_EQ(count("floor", "collisionEnter"), 0);
    EXPECT_EQ(world().find("ball"), nullptr);
    // The floor has a collider but no Rigidbody, so it does not show in bodyCount: destroying the
    // ball leaves 0 bodies and 1 collider.
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 1u);
    physicsSteps(5);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(HandlerSafety, AHandlerMayCreateBodiesThatTakePartInTheNextSteps) {
    GameObject* ground = floor("floor", 0);
    GameObject* b = ball("ball", {0, 0.6f});
    int spawned = 0;
    listen(ground)->onEnter = [&](Listener& self, const Collision& c) {
        // The extra ball lands on this floor too and calls this handler again. Without the name
        // check it would spawn another, and each landing would lead to one more.
        if (c.gameObject->name() != "ball") return;
        // A second ball dropped beside the first, from inside the notice.
        GameObject* extra = self.world().createObject("extra");
        extra->transform().setPosition({3, 2});
        extra->addComponent<Rigidbody>();
        extra->addComponent<CircleCollider>(0.5f);
        ++spawned;
    };
    (void)b;
    physicsSteps(100);

    ASSERT_EQ(spawned, 1);
    GameObject* extra = world().find("extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_NEAR(extra->transform().position().y, 0.5f, 0.05f) << "it fell and landed on the floor";
    EXPECT_EQ(count("floor", "collisionEnter"), 2);
}

TEST_F(HandlerSafety, ADrainDestroyingEveryEntrantCountsEachOnce) {
    GameObject* drain = object("drain", {0, -2});
    // The drain spans x from -5 to 5 and its top is at y = -1.5. The particles start between x =
    // -3 and 2.4 in three rows, so all of them fall into it.
    drain->addComponent<BoxCollider>(Vec2{10, 1})->setTrigger(true);
    int drained = 0;
    listen(drain)->onTrigger = [&](Listener& self, Collider& other) {
        ++drained;
        self.world().destroy(&other.gameObject());
    };
    for (int i = 0; i < 30; ++i) {
        GameObject* p =
            ball("particle" + std::to_string(i), {float(i % 10) * 0.6f - 3, float(i / 10) * 0.6f}, 0.25f);
        listen(p);
    }
    physicsSteps(120);

    // 30 shows that no particle was missed or told twice, although destroyed ones may still
    // overlap the drain when their handler returns.
    EXPECT_EQ(drained, 30);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.trackedPairCount(), 0u) << "nothing kept for the gone particles";
    EXPECT_EQ(count("drain", "triggerExit"), 0);
    for (auto& n : log) EXPECT_NE(n.kind, "triggerExit") << n.self;
}

TEST_F(HandlerSafety, HandlersMayChangeBodiesOfBothSides) {
    GameObject* ground = floor("floor", 0);
    GameObject* b = ball("ball", {0, 0.6f});
    // The floor is made first here, so its handler changes the ball's body and collider before
    // this one takes the body away.
    listen(b)->onEnter = [](Listener& self, const Collision&) {
        self.gameObject().getComponent<Rigidbody>()->removeBody();
    };
    listen(ground)->onEnter = [](Listener&, const Collision& c) {
        c.rigidbody->setKinematic(true);  // the ball's, which its own handler then removes
        c.collider->setTrigger(true);
    };
    physicsSteps(20);
    EXPECT_FALSE(b->getComponent<Rigidbody>()->hasBody());
    // With its body gone nothing moves the ball any more, so it stays at the height where it
    // landed.
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physicstest
