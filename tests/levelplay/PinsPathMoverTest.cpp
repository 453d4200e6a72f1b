/*
 * Drives a rider along an L-shaped path by taps on a pin or by arrow keys and compares its place
 * at chosen frames. The path is 4 units long and a moving frame covers 0.2, so a full walk takes
 * 20 moving frames. Pin and rider are separate objects: taps go to the pin at (5, 5), while
 * position and rotation are read from the rider.
 */
#include "PinsFixture.h"
#include "state/LogText.h"

namespace {

using namespace pins_test;

class PathMoverTest : public PinsTest {
  protected:
    // The base set-up runs first, so input, physics and the camera exist before the mover is made.
    // The closing step lets the mover fill path from pathPoints, and it uses up one frame before a
    // test begins.
    void SetUp() override {
        PinsTest::SetUp();
        mover = pinObject({5, 5})->addComponent<PinPathMover>();
        rider = point({0, 0});
        mover->pathMoveObj = rider;
        mover->pathPoints = {point({0, 0}), point({2, 0}), point({2, 2})};
        step();
    }
    Vec2 riderAt() const { return rider->transform().position(); }

    PinPathMover* mover = nullptr;
    engine::GameObject* rider = nullptr;
};

TEST_F(PathMoverTest, WalksItsPointsStopsAtTheEndLogsOnceAndTheNextTapGoesBack) {
    ASSERT_EQ(mover->path.size(), 3u);
    tap({5, 5});
    EXPECT_TRUE(mover->pinTriggered);
    EXPECT_EQ(logCount(game::LogText::pinHitCheck + std::string("Main Camera")), 1);
    EXPECT_EQ(logCount(game::LogText::pinHits + std::string("Pin")), 1);
    // At the first point already: on to the second, 0.2 units a frame.
    step(5);
    expectNear(riderAt(), {1, 0});
    expectNear(mover->direction, {1, 0});
    step(7);
    // Twelve moving frames make 2.4 units: 2 along the first leg, then 0.4 up the second.
    expectNear(riderAt(), {2, 0.4f});  // round the corner, on the leg to the third point
    step(60);
    EXPECT_FALSE(mover->pinTriggered);
    expectNear(riderAt(), {2, 2}, 0.1f);
    EXPECT_EQ(logCount(game::LogText::pathIndexExceeds + std::string("3")), 1);
    step(60);
    EXPECT_EQ(logCount(game::LogText::pathIndexExceeds + std::string("3")), 1);

    tap({5, 5});
    step(5);
    // The tap's own frame moves too, so six frames take 1.2 off y = 2.
    expectNear(riderAt(), {2, 0.8f});  // back down the last leg at once
    step(115);
    expectNear(riderAt(), {0, 0}, 0.1f);
    EXPECT_FALSE(mover->pinTriggered);
    EXPECT_EQ(logCount(game::LogText::pathIndexLesser + std::string("-1")), 1);
}

TEST_F(PathMoverTest, ArrowKeysMoveItForwardAndBack) {
    input->injectKeyDown(engine::Key::Right);
    step(5);
    EXPECT_NEAR(riderAt().x, 0.8f, 1e-4f);  // first frame arrives at point 0
    input->injectKeyUp(engine::Key::Right);
    step(10);
    EXPECT_NEAR(riderAt().x, 0.8f, 1e-4f);
    input->injectKeyDown(engine::Key::Left);
    step(2);
    // Both frames move back, 0.8 - 2 x 0.2, so the turn itself costs no frame.
    EXPECT_NEAR(riderAt().x, 0.4f, 1e-4f);
    step(30);
    expectNear(riderAt(), {0, 0}, 0.1f);
    input->injectKeyUp(engine::Key::Left);
    input->injectKeyDown(engine::Key::Right);
    step(200);
    expectNear(riderAt(), {2, 2}, 0.1f);
    EXPECT_EQ(logCount(game::LogText::pathIndexExceeds + std::string("3")), 1);
}

TEST_F(PathMoverTest, SecondTapMidWayTurnsItBackAtOnce) {
    tap({5, 5});
    step(4);
    EXPECT_NEAR(riderAt().x, 0.8f, 1e-4f);
    tap({5, 5});
    EXPECT_NEAR(riderAt().x, 0.6f, 1e-4f);
    step(10);
    expectNear(riderAt(), {0, 0}, 0.1f);
    EXPECT_FALSE(mover->pinTriggered);
}

TEST_F(PathMoverTest, FacesItsDirectionWhenOriented) {
    mover->pathOrientation = true;
    tap({5, 5});
    step(10);  // at (2, 0): the leg up begins
    expectNear(riderAt(), {2, 0});
    EXPECT_NEAR(rider->transform().rotation(), 0, 1e-3f);
    step(3);  // a fifth of the way to 90 degrees per frame
    // The angle left shrinks to 0.8 of itself per frame: 90 x (1 - 0.512) = 43.92 degrees after
    // three.
    EXPECT_NEAR(rider->transform().rotation(), 90 * (1 - 0.8f * 0.8f * 0.8f), 1e-2f);
    step(30);
    const float atEnd = rider->transform().rotation();
    // Turning ends with the move, short of 90: eight turning frames would give about 74.9 degrees,
    // ten about 80.3.
    EXPECT_GT(atEnd, 75);
    EXPECT_LT(atEnd, 90);
    // Standing at the end does not turn it.
    input->injectKeyDown(engine::Key::Right);
    step(10);
    EXPECT_FLOAT_EQ(rider->transform().rotation(), atEnd);
}

}  // namespace
