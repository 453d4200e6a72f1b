/*
 * Plays small physics scenes and checks which enter and exit notices arrive, on which side and
 * after which step. Each scene is built with the fixture's helpers, advanced in fixed steps, and
 * judged mostly from the shared log that its listeners fill. A listener has to be attached before
 * the touch it should report. The scenes cover landing, teleporting, triggers, many-piece shapes,
 * type changes, disabled or deactivated objects, child colliders and touches that nobody listens
 * to.
 */
#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

class ContactEvents : public PhysicsTest {};

// Drops a ball, lets it rest, then throws it up again, and compares both logs. Exactly two notices
// a side means that resting on the floor for many steps added none.
TEST_F(ContactEvents, ABallLandingAndLeavingEntersAndExitsOnceOnBothSides) {
    GameObject* ground = floor("floor", 0);
    GameObject* b = ball("ball", {0, 3});
    listen(ground);
    listen(b);
    auto* body = b->getComponent<Rigidbody>();

    // Zero stands for "not landed yet" and also keeps the loop running. It works as a marker
    // because stepCount is read after at least one step has been made.
    std::uint64_t landedAt = 0;
    for (int i = 0; i < 200 && !landedAt; ++i) {
        // Height of the centre before the step; taking off the radius of 0.5 gives the ball's
        // lowest point.
        const float before = b->transform().position().y;
        physicsSteps(1);
        if (!log.empty()) {
            landedAt = physics.stepCount();
            // Box2D sees a touch at the start of the step it reports it in: the ball was already
            // down at the floor (within its contact margin) before this step moved it.
            EXPECT_LT(before - 0.5f, 0.05f);
        }
    }
    ASSERT_NE(landedAt, 0u);
    settle(body);
    body->setVelocity({0, 8});  // jump off
    physicsSteps(10);

    for (const char* side : {"ball", "floor"}) {
        SCOPED_TRACE(side);
        auto notices = noticesOf(side);
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[0].kind, "collisionEnter");
        EXPECT_EQ(notices[0].step, landedAt);
        EXPECT_EQ(notices[1].kind, "collisionExit");
        EXPECT_GT(notices[1].step, landedAt);
        EXPECT_EQ(notices[0].other, side == std::string("ball") ? "floor" : "ball");
    }
    const Collision onBall = noticesOf("ball")[0].collision;
    // The collision is told from the receiver's point of view: thisCollider belongs to the ball,
    // while gameObject and rigidbody describe the floor. The normal points towards the receiver,
    // so the ball sees +1 in y and the floor -1, and the relative velocity changes sign in the
    // same way.
    EXPECT_EQ(onBall.thisCollider, b->getComponent<Collider>());
    EXPECT_EQ(onBall.gameObject, ground);
    EXPECT_EQ(onBall.rigidbody, nullptr) << "the floor is static";
    EXPECT_GE(onBall.contactCount, 1);
    EXPECT_NEAR(onBall.contacts[0].point.y, 0, 0.05);
    EXPECT_NEAR(onBall.normal.y, 1, 1e-3) << "pushed up, out of the floor";
    EXPECT_LT(onBall.relativeVelocity.y, -1) << "came in downward";
    const Collision onFloor = noticesOf("floor")[0].collision;
    EXPECT_EQ(onFloor.rigidbody, body);
    EXPECT_NEAR(onFloor.normal.y, -1, 1e-3);
    EXPECT_GT(onFloor.relativeVelocity.y, 1);
}

TEST_F(ContactEvents, AnOverlapMadeBetweenStepsIsReportedAfterTheNextStepOnly) {
    GameObject* wall = object("wall", {0, 0});
    wall->addComponent<BoxCollider>(Vec2{2, 2});
    GameObject* b = ball("ball", {10, 0});
    b->getComponent<Rigidbody>()->setGravityScale(0);
    listen(wall);
    listen(b);
    physicsSteps(3);
    EXPECT_TRUE(log.empty());

    // The wall reaches x = 1 and a ball of radius 0.5 centred on 0.8 starts at 0.3, so they
    // overlap by 0.7. With no gravity on the ball, only these moves bring the two together or
    // apart.
    b->transform().setPosition({0.8f, 0});  // overlapping now
    EXPECT_TRUE(log.empty()) << "nothing is delivered outside a step";
    physicsSteps(1);
    const auto entered = physics.stepCount();
    EXPECT_EQ(count("ball", "collisionEnter"), 1);
    EXPECT_EQ(count("wall", "collisionEnter"), 1);
    EXPECT_EQ(log.front().step, entered);

    // Moving away must also wait for a step before it is reported. Together with the enters this
    // makes two notices a side, the four counted at the end after five idle steps.
    b->transform().setPosition({10, 0});
    physicsSteps(1);
    EXPECT_EQ(count("ball", "collisionExit"), 1);
    EXPECT_EQ(count("wall", "collisionExit"), 1);
    EXPECT_EQ(log.back().step, entered + 1);
    physicsSteps(5);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ContactEvents, TriggersReportEnterAndExitWithoutStoppingTheBody) {
    GameObject* gate = object("gate", {0, 0});
    // The gate covers y from -0.5 to 0.5, so the ball, starting at 3, has to pass right through it
    // to get below -3.
    gate->addComponent<BoxCollider>(Vec2{4, 1})->setTrigger(true);
    GameObject* b = ball("ball", {0, 3}, 0.25f);
    listen(gate);
    listen(b);
    physicsSteps(100);

    EXPECT_LT(b->transform().position().y, -3) << "fell through the trigger";
    for (const char* side : {"ball", "gate"}) {
        SCOPED_TRACE(side);
        auto notices = noticesOf(side);
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[0].kind, "triggerEnter");
        EXPECT_EQ(notices[1].kind, "triggerExit");
        EXPECT_LT(notices[0].step, notices[1].step);
    }
    EXPECT_EQ(noticesOf("gate")[0].other, "ball");
    EXPECT_EQ(noticesOf("ball")[0].other, "gate");
}

TEST_F(ContactEvents, AShapeOfManyPiecesIsOnePairForNotices) {
    // A ball rolling along a floor of many segments touches one segment after another.
    GameObject* track = object("track", {0, 0});
    // 41 points from x = -5 to x = 15 give 40 segments, each half a unit long. The ball starts
    // with its lowest point exactly on the line.
    std::vector<Vec2> points;
    for (int i = -10; i <= 30; ++i) points.push_back({float(i) * 0.5f, 0});
    track->addComponent<engine::EdgeCollider>(points);
    GameObject* b = ball("ball", {-4, 0.5f}, 0.5f);
    listen(track);
    b->getComponent<Rigidbody>()->setVelocity({6, 0});
    physicsSteps(100);

    EXPECT_GT(b->transform().position().x, 3) << "rolled over many segments";
    // Single-segment touches begin and end all along the way. The pair is the two colliders, so
    // one enter and no exit is right for as long as some segment is touched.
    EXPECT_EQ(count("track", "collisionEnter"), 1);
    EXPECT_EQ(count("track", "collisionExit"), 0);
}

TEST_F(ContactEvents, ABodyChangingTypeKeepsItsTouchWithoutNewNotices) {
    // A stone lying on a kinematic plank; the plank starts to fall, as a released wood does.
    GameObject* plank = object("plank", {0, 0});
    auto* plankBody = plank->addComponent<Rigidbody>(BodyType::Kinematic);
    plank->addComponent<BoxCollider>(Vec2{4, 0.5f});
    // The plank's top is at 0.25 and the stone's lowest point at 0.26, so it drops only 0.01
    // before it touches.
    GameObject* stone = ball("stone", {0, 0.76f});
    listen(plank);
    settle(stone->getComponent<Rigidbody>());
    ASSERT_EQ(count("plank", "collisionEnter"), 1);

    // From here both fall from rest under the same gravity and stay together. A change of body
    // type must therefore look like one unbroken touch, with neither an exit nor a second enter.
    plankBody->setKinematic(false);
    physicsSteps(10);
    EXPECT_LT(plank->transform().position().y, -0.1f) << "the plank falls now";
    EXPECT_EQ(count("plank", "collisionEnter"), 1);
    EXPECT_EQ(count("plank", "collisionExit"), 0);
}

TEST_F(ContactEvents, DisablingOrDeactivatingEndsTheTouchForWhoStillListens) {
    // One way of ending a touch from the floor's side. floorHearsExit is 1 when only the collider
    // is disabled, since the object is still active and can be told, and 0 when the whole object
    // is inactive. The ball hears its exit in both cases.
    struct Case {
        const char* name;
        std::function<void(GameObject* ground)> cut;
        int floorHearsExit;
    };
    for (const Case& c :
         {Case{"collider disabled", [](GameObject* g) { g->getComponent<Collider>()->setEnabled(false); }, 1},
          Case{"object deactivated", [](GameObject* g) { g->setActive(false); }, 0}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same object names and count() goes by name, so notices left from the
        // first case would be added to the second.
        log.clear();
        GameObject* ground = floor("floor", 0);
        GameObject* b = ball("ball", {0, 0.6f});
        listen(ground);
        listen(b);
        settle(b->getComponent<Rigidbody>());
        ASSERT_EQ(count("ball", "collisionEnter"), 1);

        c.cut(ground);
        physicsSteps(1);
        EXPECT_EQ(count("ball", "collisionExit"), 1);
        EXPECT_EQ(count("floor", "collisionExit"), c.floorHearsExit);
        physicsSteps(30);
        EXPECT_LT(b->transform().position().y, -1) << "nothing holds the ball";
        // Checked again after the fall: the exit must not be repeated in later steps.
        EXPECT_EQ(count("ball", "collisionExit"), 1);
        world().destroy(ground);
        world().destroy(b);
        // Lets a step pass after the two destroy calls, so that the next case builds its floor and
        // ball in an empty scene.
        step(1);
    }
}

TEST_F(ContactEvents, ChildCollidersReportToTheirObjectAndToTheBodyObject) {
    GameObject* ground = floor("floor", 0);
    GameObject* cart = object("cart", {0, 2});
    cart->addComponent<Rigidbody>();
    // The position is in world space although cart is the parent, so the wheel sits 0.5 below the
    // cart. The cart has no collider of its own; its enter can come only through the wheel's.
    GameObject* wheel = object("wheel", {0, 1.5f}, 0, cart);
    wheel->addComponent<CircleCollider>(0.5f);
    listen(cart);
    listen(wheel);
    (void)ground;
    physicsSteps(100);

    EXPECT_EQ(wheel->getComponent<Collider>()->attachedRigidbody(), cart->getComponent<Rigidbody>());
    EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.05f) << "the wheel carries the cart";
    EXPECT_EQ(count("cart", "collisionEnter"), 1);
    EXPECT_EQ(count("wheel", "collisionEnter"), 1);
}

// Components that listen for one kind of notice only: the others' empty defaults must not stop
// the kind they do want, on the first touch or on later ones.
class ExitsOnly : public engine::Component {
  public:
    // Counted in the component itself, since this class does not write to the shared log.
    int exits = 0;
    void onCollisionExit(const Collision&) override { ++exits; }
};
class EntersOnly : public engine::Component {
  public:
    int enters = 0;
    void onCollisionEnter(const Collision&) override { ++enters; }
};

TEST_F(ContactEvents, AListenerForOneKindHearsEveryNoticeOfThatKind) {
    GameObject* wall = object("wall", {0, 0});
    wall->addComponent<BoxCollider>(Vec2{2, 2});
    auto* exits = wall->addComponent<ExitsOnly>();
    GameObject* b = ball("ball", {10, 0});
    b->getComponent<Rigidbody>()->setGravityScale(0);
    auto* enters = b->addComponent<EntersOnly>();
    // One step with the two well apart, so that the first touch starts from a separated state like
    // the later ones.
    physicsSteps(1);
    for (int touch = 1; touch <= 3; ++touch) {
        b->transform().setPosition({0.8f, 0});
        physicsSteps(1);
        b->transform().setPosition({10, 0});
        physicsSteps(1);
        // Checking inside the loop shows that each round adds exactly one enter and one exit. A
        // total taken at the end could hide a round with none and another with two.
        EXPECT_EQ(enters->enters, touch);
        EXPECT_EQ(exits->exits, touch);
    }
}

// Drops touching drops, with nothing listening, are not kept once their first touches have told
// them apart from listeners; a listener's touches still are, and it hears them.
TEST_F(ContactEvents, TouchesNobodyHearsAreNotKept) {
    // Radius 0.3 and a spacing of 0.6 put neighbouring drops edge to edge, from x = -1.5 to 1.5,
    // with 0.2 left to fall to the floor.
    floor("floor", 0);
    std::vector<GameObject*> drops;
    for (int i = 0; i < 6; ++i)
        drops.push_back(ball("drop" + std::to_string(i), {-1.5f + 0.6f * float(i), 0.5f}, 0.3f));
    physicsSteps(60);  // down on the floor and against each other: the first notices go out
    for (std::size_t i = 0; i < drops.size(); ++i)
        drops[i]->transform().setPosition({-10.0f + 2 * float(i), 5});
    physicsSteps(2);  // apart, in the air: every touch has ended
    for (std::size_t i = 0; i < drops.size(); ++i)
        drops[i]->transform().setPosition({-1.5f + 0.6f * float(i), 0.5f});
    physicsSteps(60);  // touching again
    // The drops lie against the floor and each other again, yet no pair is tracked, because the
    // first round already showed that none of them listens.
    EXPECT_EQ(physics.trackedPairCount(), 0u);
    // Falls onto the middle of the row. Its pairs have to be kept even though the drops it lands
    // on were found to have no listener.
    GameObject* heard = ball("heard", {0, 3}, 0.3f);
    listen(heard);
    physicsSteps(120);
    EXPECT_GT(physics.trackedPairCount(), 0u);
    EXPECT_GE(count("heard", "collisionEnter"), 1);
}

}  // namespace
}  // namespace physicstest
