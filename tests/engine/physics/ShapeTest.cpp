/*
 * Tests the splitting of outlines into convex pieces, first on its own and then through the
 * colliders that need usable shapes. The splitter must cover the same area with small, convex,
 * counter-clockwise pieces, or refuse with a reason and return none. The collider tests check that
 * a bad or vanishing shape leaves the component alive with an error text, and that a concave
 * outline acts as one solid in the simulation.
 */
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConvexDecomposition.h"

namespace physicstest {
namespace {

using engine::ConvexDecomposition;
using engine::EdgeCollider;
using engine::PolygonCollider;

// The areas are signed, so a clockwise piece would lower the sum and overlapping pieces would
// raise it. Either would miss the outline's area.
float totalArea(const std::vector<std::vector<Vec2>>& pieces) {
    float sum = 0;
    for (auto& p : pieces) sum += ConvexDecomposition::signedArea(p);
    return sum;
}

TEST(ConvexDecompositionTest, SplitsOutlinesIntoConvexPiecesCoveringTheSameArea) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        // An upper bound rather than an exact count, so a split into fewer pieces also passes.
        std::size_t maxPieces;
    };
    std::vector<Vec2> circle;
    // Each cut through a convex outline adds two corners in total. Two cuts make 20 + 4 = 24
    // corners, just enough to fill three pieces of 8, so the limit of 3 leaves no room for a
    // wasted cut.
    for (int i = 0; i < 20; ++i) circle.push_back(Vec2{1, 0}.rotated(float(i) * 18.0f));
    std::vector<Vec2> star;
    // Corners alternate between radius 1 and 0.4, giving five tips. Five triangles around a
    // pentagon make the six pieces allowed.
    for (int i = 0; i < 10; ++i) star.push_back(Vec2{i % 2 ? 0.4f : 1.0f, 0}.rotated(float(i) * 36.0f));
    std::vector<Vec2> comb{{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1},
                           {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 2},
        {"square with a repeated and an in-line corner",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
         1},
        {"20-gon", circle, 3},
        {"star", star, 6},
        {"comb", comb, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Vec2>> pieces;
        std::string error;
        // The 8 is the most corners a piece may have, which is also Box2D's usual limit for a
        // polygon.
        ASSERT_TRUE(ConvexDecomposition::split(c.outline, 8, pieces, error)) << error;
        EXPECT_LE(pieces.size(), c.maxPieces);
        for (auto& p : pieces) {
            EXPECT_TRUE(ConvexDecomposition::isConvex(p));
            EXPECT_LE(p.size(), 8u);
            EXPECT_GT(ConvexDecomposition::signedArea(p), 0) << "counter-clockwise";
        }
        // The clockwise L has a signed area of -3 while its pieces add up to +3, hence the
        // absolute value.
        EXPECT_NEAR(totalArea(pieces), std::fabs(ConvexDecomposition::signedArea(c.outline)), 1e-4);
    }
}

TEST(ConvexDecompositionTest, RejectsOutlinesItCannotSplit) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        // A part of the error text, enough to show that the outline was refused for the right
        // reason.
        const char* mentions;
    };
    // Four points on a line still fail as too few corners, since in-line points do not count. In
    // the last case the corner (2, 0) lies on the edge from (0, 0) to (4, 0), which is refused
    // like a crossing.
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}, "3 corners"},
        {"a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "3 corners"},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "cross"},
        {"touching itself", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, "cross"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Vec2>> pieces;
        std::string error;
        EXPECT_FALSE(ConvexDecomposition::split(c.outline, 8, pieces, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_TRUE(pieces.empty());
    }
}

class Shapes : public PhysicsTest {};

TEST_F(Shapes, UnusableShapesLeaveAnInertColliderWithAReason) {
    struct Case {
        const char* name;
        std::function<Collider*(GameObject*)> build;
    };
    const Case cases[] = {
        {"flat box",
         [](GameObject* o) {
             return o->addComponent<BoxCollider>(Vec2{2, 0});
         }},
        {"tiny box",
         [](GameObject* o) {
             return o->addComponent<BoxCollider>(Vec2{0.001f, 0.001f});
         }},
        {"zero radius", [](GameObject* o) { return o->addComponent<CircleCollider>(0.0f); }},
        {"crossing polygon",
         [](GameObject* o) {
             return o->addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}});
         }},
        {"empty polygon", [](GameObject* o) { return o->addComponent<PolygonCollider>(); }},
        {"one-point edge",
         [](GameObject* o) {
             return o->addComponent<EdgeCollider>(std::vector<Vec2>{{0, 0}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = object(c.name, {0, 0});
        // With a Rigidbody present, the steps below run a body that has no usable shape.
        o->addComponent<Rigidbody>();
        Collider* collider = c.build(o);
        EXPECT_FALSE(collider->hasShape());
        EXPECT_FALSE(collider->error().empty());
        physicsSteps(2);
        world().destroyImmediate(o);
    }
}

TEST_F(Shapes, AShrinkingParticleGoesDownToNothingWithoutFailing) {
    GameObject* p = ball("particle", {0, 0}, 0.25f);
    GameObject* box = object("box", {3, 0});
    box->addComponent<Rigidbody>()->setGravityScale(0);
    auto* boxCollider = box->addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    for (int i = 0; i <= 100; ++i) {
        // Reaches exactly 0 at i = 100, so the last step runs with both objects at zero scale.
        const float s = 1 - float(i) / 100.0f;
        p->transform().setLocalScale({s, s});
        box->transform().setLocalScale({s, s});
        physicsSteps(1);
    }
    EXPECT_FALSE(boxCollider->hasShape()) << "too small for a polygon at the end";
    box->transform().setLocalScale({1, 1});
    // The collider tries its shape again when the scale changes, and success must also clear the
    // earlier error.
    physicsSteps(1);
    EXPECT_TRUE(boxCollider->hasShape()) << "and back when it grows";
    EXPECT_TRUE(boxCollider->error().empty());
}

TEST_F(Shapes, AConcaveCupHoldsABall) {
    GameObject* cup = object("cup", {0, 0});
    cup->addComponent<PolygonCollider>(std::vector<Vec2>{
        {-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    GameObject* b = ball("ball", {0, 3}, 0.5f);
    // Listening starts before the first step, so the landing is recorded.
    listen(cup);
    physicsSteps(150);
    // The inner floor is at y = 0.5 and the ball's radius is 0.5, so its centre rests at 1.
    EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f) << "resting on the inner floor";
    EXPECT_NEAR(b->transform().position().x, 0, 0.05f);
    // A concave cup cannot be a single convex shape, yet the ball must enter it only once.
    EXPECT_EQ(count("cup", "collisionEnter"), 1);
}

}  // namespace
}  // namespace physicstest
