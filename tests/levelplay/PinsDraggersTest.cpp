#include "PinsFixture.h"
#include "state/LogText.h"

namespace {

using namespace pins_test;

// Water, walls and crates drawn over a pin do not take the finger's press from it: every pin kind
// answers through what lies on top of it.
TEST_F(PinsTest, ColliderOverAPinDoesNotHideItFromAnyPinKind) {
    PinPuller* pull = puller({-4, 0}, {-4, 5});
    auto* lever = pinObject({-1, 0})->addComponent<PinPullerType2>();
    lever->targetPoint = point({}, 90);
    auto* path = pinObject({2, 0})->addComponent<PinPathMover>();
    path->pathMoveObj = point({2, -3});
    path->pathPoints = {point({2, -3}), point({4, -3})};
    PinPuller* drag = dragger({0, -6}, {-2, -6}, {2, -6});
    // Made later, so in front of every pin.
    for (Vec2 at : {Vec2{-4, 0}, Vec2{-1, 0}, Vec2{2, 0}, Vec2{0, -6}})
        point(at)->addComponent<engine::BoxCollider>(Vec2{2, 2});
    step();

    tap({-4, 0});
    tap({-1, 0});
    tap({2, 0});
    press({0, -6});
    dragBy({100, 0});
    release();

    EXPECT_TRUE(pull->pinTriggered);
    EXPECT_TRUE(lever->pinTriggered);
    EXPECT_TRUE(path->pinTriggered);
    EXPECT_FALSE(drag->dragStarted);
    expectNear(drag->transform().position(), {2, -6});  // 100 px right: 3 units, held at the track's end
}

TEST_F(PinsTest, DraggerFollowsThePointerAlongAHorizontalTrackAndStopsAtItsEnds) {
    PinPuller* pin = dragger({0, 0}, {-2, 0}, {2, 0});
    step();
    EXPECT_TRUE(pin->horizontalTrack());
    expectNear(pin->moveDirection, {1, 0});

    press({0, 0});
    EXPECT_TRUE(pin->dragStarted);
    EXPECT_EQ(logCount(game::LogText::pinDragDirection + std::string("(1.00, 0.00)")), 1);
    dragBy({10, 37});  // only x counts on this track
    expectNear(pin->transform().position(), {0.3f, 0});
    EXPECT_FLOAT_EQ(pin->speed, -0.03f);
    dragBy({-40, 0});
    expectNear(pin->transform().position(), {-0.9f, 0});
    dragBy({2000, 0});
    expectNear(pin->transform().position(), {2, 0});
    // Held at the end (on the target's x), it does not switch axis and jump back.
    dragBy({0, 5});
    expectNear(pin->transform().position(), {2, 0});
    dragBy({-5000, 0});
    expectNear(pin->transform().position(), {-2, 0});
    dragBy({4000 - 100, 0});
    release();
    EXPECT_FALSE(pin->dragStarted);
    const Vec2 left = pin->transform().position();
    expectNear(left, {2, 0});

    // A release leaves it; a later press starts from there.
    dragBy({-300, 0});
    expectNear(pin->transform().position(), left);
    press(left);
    dragBy({-20, 0});
    expectNear(pin->transform().position(), {left.x - 0.6f, 0});
}

TEST_F(PinsTest, DragEndsWhenPlayStops) {
    PinPuller* pin = dragger({0, 0}, {-2, 0}, {2, 0});
    step();
    press({0, 0});
    dragBy({10, 0});
    game::LevelPlayState::gameActive = false;
    step();
    EXPECT_FALSE(pin->dragStarted);
    game::LevelPlayState::gameActive = true;
    dragBy({20, 0});
    expectNear(pin->transform().position(), {0.3f, 0});
}

TEST_F(PinsTest, DraggerOnAVerticalTrackMovesAlongItsDirectionAsThePointerGoesDown) {
    PinPuller* pin = dragger({0, 1}, {0, 2}, {0, -2});
    step();
    EXPECT_FALSE(pin->horizontalTrack());
    expectNear(pin->moveDirection, {0, -1});

    press({0, 1});
    dragBy({25, 10});  // 10 px down, x ignored
    expectNear(pin->transform().position(), {0, 0.7f});
    EXPECT_FLOAT_EQ(pin->speed, 0.03f);
    dragBy({0, 1000});
    expectNear(pin->transform().position(), {0, -2});
    dragBy({0, -5000});
    expectNear(pin->transform().position(), {0, 2});
    release();
}

TEST_F(PinsTest, DraggerWithABodyIsDrivenToTheDraggedPointOnItsTrack) {
    for (engine::BodyType type : {engine::BodyType::Kinematic, engine::BodyType::Dynamic}) {
        SCOPED_TRACE(type == engine::BodyType::Kinematic ? "kinematic" : "dynamic");
        const float y = type == engine::BodyType::Kinematic ? 0.0f : 4.0f;
        PinPuller* pin = dragger({0, y}, {-2, y}, {2, y});
        auto* body = pin->gameObject().addComponent<engine::Rigidbody>(type);
        body->setGravityScale(0);
        step();

        press({0, y});
        dragBy({30, 0});
        step(2);
        expectNear(body->position(), {0.9f, y}, 1e-3f);
        expectNear(pin->transform().position(), {0.9f, y}, 1e-3f);
        dragBy({1000, 0});
        step(2);
        expectNear(body->position(), {2, y}, 1e-3f);
        release();
        step(10);
        expectNear(body->position(), {2, y}, 1e-3f);
        expectNear(body->velocity(), {0, 0}, 1e-4f);
    }
}

TEST_F(PinsTest, LeverTurnsTowardItsTargetAngleAndBack) {
    auto* lever = pinObject({0, 0})->addComponent<PinPullerType2>();
    lever->transform().setRotation(-30);
    lever->targetPoint = point({5, 5}, 60);
    step();
    EXPECT_FLOAT_EQ(lever->originAngles, -30);

    tap({0, 0});
    EXPECT_TRUE(lever->_switch);
    EXPECT_EQ(logCount(game::LogText::pinHits + std::string("Pin")), 1);
    // One frame: a tenth of a second's blend, 10 x 1/60 of the way.
    EXPECT_NEAR(lever->transform().rotation(), -30 + 90.0f / 6, 1e-3f);
    step(60);
    EXPECT_NEAR(lever->transform().rotation(), 60, 1e-2f);
    tap({0, 0});
    EXPECT_FALSE(lever->_switch);
    step(60);
    EXPECT_NEAR(lever->transform().rotation(), -30, 1e-2f);
}

}  // namespace
