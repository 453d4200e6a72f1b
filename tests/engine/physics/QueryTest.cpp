/*
 * Checks what the physics world answers when asked about a point, a ray or a circle. Objects are
 * placed through the fixture, and most queries run without a physics step first, so the answers
 * have to reflect the transforms, layers and enabled states as they stand at the call. The first
 * test runs a table of shapes one at a time. The others keep several colliders alive together and
 * tell them apart by object name, which makes both membership and order of the results checkable.
 */
#include <map>

#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

class Queries : public PhysicsTest {
  protected:
    // Keeps the order in which overlapPointAll returns its hits, so comparing against a vector
    // checks front-to-back order as well as membership.
    std::vector<std::string> namesAt(Vec2 p, std::uint32_t mask = engine::PhysicsSettings::kAllLayers) {
        std::vector<std::string> out;
        for (Collider* c : physics.overlapPointAll(p, mask)) out.push_back(c->gameObject().name());
        return out;
    }
};

// One row of the table: build gets an object that is already placed, turned and scaled. Every
// inside point must hit exactly one collider and every outside point none.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject*)> build;
    Vec2 position;
    float degrees;
    Vec2 scale;
    std::vector<Vec2> inside, outside;
};

// size: a table of shapes, each case in one place beside the check that runs it
TEST_F(Queries, PointQueriesFindEveryKindOfShapeAndMissOutside) {
    // The notch is the missing square from (1, 1) to (2, 2). The point (1.5, 1.5) is therefore
    // within the bounding box but outside the shape.
    const std::vector<Vec2> L = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // concave
    const ShapeCase cases[] = {
        {"box",
         [](GameObject* o) {
             o->addComponent<BoxCollider>(Vec2{2, 1});
         },
         {0, 0},
         0,
         {1, 1},
         {{0, 0}, {0.95f, 0.45f}, {-0.95f, -0.45f}},
         {{1.05f, 0}, {0, 0.55f}}},
        {"rotated box",
         [](GameObject* o) {
             // Turned by 90 degrees, the box reaches 2 units up and down but only 0.25 to each
             // side, so (1.9, 0) is a miss.
             o->addComponent<BoxCollider>(Vec2{4, 0.5f});
         },
         {0, 0},
         90,
         {1, 1},
         {{0, 1.9f}, {0, -1.9f}},
         {{1.9f, 0}, {0, 2.1f}}},
        {"scaled box with offset",
         [](GameObject* o) {
             // Scale applies to offset and size alike: the centre moves to x = 1 * 2 = 2, and the
             // box spans x from 1 to 3 and y from -1.5 to 1.5.
             o->addComponent<BoxCollider>(Vec2{1, 1})->setOffset({1, 0});
         },
         {0, 0},
         0,
         {2, 3},
         {{2, 0}, {2.9f, 1.4f}, {1.1f, -1.4f}},
         {{0.9f, 0}, {3.1f, 0}, {2, 1.6f}}},
        {"circle",
         [](GameObject* o) { o->addComponent<CircleCollider>(1.0f); },
         {5, 5},
         0,
         {1, 1},
         {{5, 5}, {5.7f, 5.7f}},
         {{5.75f, 5.75f}, {6.05f, 5}}},
        {"circle scaled by the larger axis",
         [](GameObject* o) { o->addComponent<CircleCollider>(0.5f); },
         {0, 0},
         0,
         {3, -1},
         {{1.45f, 0}, {0, -1.45f}},
         {{1.55f, 0}}},
        {"concave polygon",
         [&](GameObject* o) { o->addComponent<engine::PolygonCollider>(L); },
         {0, 0},
         0,
         {1, 1},
         {{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}},
         {{1.5f, 1.5f}, {2.1f, 0.5f}, {-0.1f, 0.5f}}},
        {"rotated mirrored polygon",
         [&](GameObject* o) { o->addComponent<engine::PolygonCollider>(L); },
         {0, 0},
         90,
         {-1, 1},
         {{-0.5f, -0.5f}, {-0.5f, -1.5f}, {-1.5f, -0.5f}},
         {{-1.5f, -1.5f}, {0.5f, 0.5f}}},
        {"box on a moved parent",
         [](GameObject* o) {
             // The child's local (1, 0) is doubled to (2, 0) and turned to (0, 2), so its box is
             // centred on (10, 2) with a half size of 1. Without the parent's rotation it would
             // sit at (12, 0), which must miss.
             GameObject* child = o->world().createObject("child", o);
             child->transform().setLocalPosition({1, 0});
             child->addComponent<BoxCollider>(Vec2{1, 1});
         },
         {10, 0},
         90,
         {2, 2},
         {{10, 2}, {10.9f, 2.9f}},
         {{12, 0}, {10, 3.1f}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = object(c.name, c.position, c.degrees);
        o->transform().setLocalScale(c.scale);
        c.build(o);
        for (Vec2 p : c.inside) {
            auto hits = physics.overlapPointAll(p);
            // Exactly one, so a collider reported twice at a point fails just as a missed one
            // does.
            EXPECT_EQ(hits.size(), 1u) << "at " << p.x << ", " << p.y;
        }
        for (Vec2 p : c.outside)
            EXPECT_TRUE(physics.overlapPointAll(p).empty()) << "at " << p.x << ", " << p.y;
        // Many cases share the origin, so this object must be gone before the next one is queried.
        world().destroyImmediate(o);
    }
}

TEST_F(Queries, EveryColliderAtThePointComesFrontmostFirst) {
    for (const char* name : {"back", "middle", "front", "other"})
        object(name, {0, 0})->addComponent<BoxCollider>();
    object("away", {5, 0})->addComponent<BoxCollider>();

    // Without draw order, the collider made later is in front.
    EXPECT_EQ(namesAt({0, 0}), (std::vector<std::string>{"other", "front", "middle", "back"}));

    // "middle" and "other" tie at 5 on purpose: between equals the collider made later still comes
    // first.
    std::map<std::string, long> order{{"back", 1}, {"middle", 5}, {"front", 9}, {"other", 5}};
    // "away" is not in the map, so operator[] gives it order 0.
    physics.setDrawOrderProvider([&](const Collider& c) { return order[c.gameObject().name()]; });
    EXPECT_EQ(namesAt({0, 0}), (std::vector<std::string>{"front", "other", "middle", "back"}));
    EXPECT_EQ(physics.overlapPoint({0, 0})->gameObject().name(), "front");
    EXPECT_EQ(physics.overlapPoint({5, 0})->gameObject().name(), "away");
    EXPECT_EQ(physics.overlapPoint({2.5f, 0}), nullptr);

    // Layer 3 corresponds to bit 3 of the mask. The first query keeps only that bit and the second
    // everything but it.
    world().find("middle")->setLayer(3);
    EXPECT_EQ(namesAt({0, 0}, 1u << 3), (std::vector<std::string>{"middle"}));
    EXPECT_EQ(namesAt({0, 0}, ~(1u << 3)), (std::vector<std::string>{"front", "other", "back"}));
}

TEST_F(Queries, QueriesSkipWhatIsDisabledAndSeeTriggersAndFreshMoves) {
    GameObject* trigger = object("trigger", {0, 0});
    trigger->addComponent<BoxCollider>()->setTrigger(true);
    GameObject* off = object("off", {0, 0});
    off->addComponent<BoxCollider>()->setEnabled(false);
    GameObject* hidden = object("hidden", {0, 0});
    hidden->addComponent<BoxCollider>();
    hidden->setActive(false);
    GameObject* line = object("line", {0, 0});
    // The edge runs straight through the queried point, so its absence from the result is not a
    // matter of position.
    line->addComponent<engine::EdgeCollider>(std::vector<Vec2>{{-1, 0}, {1, 0}});
    EXPECT_EQ(namesAt({0, 0}), (std::vector<std::string>{"trigger"})) << "an edge has no inside";

    // A transform moved since the last step is where the query looks.
    GameObject* mover = ball("mover", {20, 0});
    // No step runs between these moves and the queries below, so the result cannot come from
    // positions stored at the last step.
    mover->transform().setPosition({0, 0});
    trigger->transform().setPosition({30, 0});
    EXPECT_EQ(namesAt({0, 0}), (std::vector<std::string>{"mover"}));
    EXPECT_EQ(namesAt({30, 0}), (std::vector<std::string>{"trigger"}));
}

TEST_F(Queries, RaysAndCircles) {
    object("near", {3, 0})->addComponent<BoxCollider>(Vec2{1, 4});
    object("far", {6, 0})->addComponent<BoxCollider>(Vec2{1, 4});
    object("ring", {0, 5})->addComponent<CircleCollider>(1.0f);

    auto hit = physics.raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "near");
    // The near box is 1 wide and centred on x = 3, so its left face is at 2.5. That is also why
    // the ray of length 2 below finds nothing.
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-3);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3);
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 2)) << "too short";
    EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 10));
    world().find("near")->setLayer(7);
    auto past = physics.raycast({0, 0}, {1, 0}, 10, ~(1u << 7));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->collider->gameObject().name(), "far");

    // A ray of no length asks what is at its origin.
    auto at = physics.raycast({0, 5.5f}, {0, 0}, 0);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->collider->gameObject().name(), "ring");
    EXPECT_FALSE(physics.raycast({0, 7}, {1, 0}, 0));

    // The ring's lowest point is y = 4. From y = 3.5 a radius of 0.6 reaches 4.1 and touches it,
    // while 0.4 stops at 3.9.
    auto around = physics.overlapCircleAll({0, 3.5f}, 0.6f);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]->gameObject().name(), "ring");
    EXPECT_TRUE(physics.overlapCircleAll({0, 3.5f}, 0.4f).empty());
    // The facing sides of the two boxes are at x = 3.5 and 5.5, both 1 unit from the centre and so
    // within the radius of 1.2.
    EXPECT_EQ(physics.overlapCircleAll({4.5f, 0}, 1.2f).size(), 2u);
}

}  // namespace
}  // namespace physicstest
