/*
 * Exercises pins with injected pointer and key input in levels built from code, counting frames. A
 * test builds its pins, sets their fields and steps once so that they take their start state; then
 * it taps, presses or drags and compares positions, angles, flags and log lines with values worked
 * out from the frame count. The input helpers step the engine themselves, so a tap is also a frame
 * of movement and has to be counted. Whether play is active is a static flag, which the fixture
 * turns on before a test and off after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "levelplay/HelpHandler.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "platform/MemoryStore.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace {

using engine::Vec2;
using game::PinPathMover;
using game::PinPuller;
using game::PinPullerType2;

// About 0.4167 units; twelve of them make 5, the distance from start to target in many of the
// tests below.
constexpr float kStep = 25.0f / 60.0f;  // a pulled pin's move in one 1/60 s frame

// A level built in code: physics, input, a camera at the origin (96 px per unit) and play active.
class PinsTest : public testing_support::EngineFixture {
  protected:
    // The camera is needed by canvasOf, which asks for the main one, and its object name turns up
    // in the path mover's log line.
    void SetUp() override {
        input = &engine().addSystem<engine::Input>(&clock());
        engine().addSystem<engine::PhysicsWorld>();
        world().createObject("Main Camera")->addComponent<engine::Camera>();
        game::LevelPlayState::gameActive = true;
    }
    // The flag is static and outlives the fixture, so it is cleared here to keep one test's active
    // play from leaking into the next.
    void TearDown() override {
        game::LevelPlayState::gameActive = false;
        EngineFixture::TearDown();
    }

    engine::GameObject* point(Vec2 at, float rotation = 0) {
        engine::GameObject* o = world().createObject("point");
        o->transform().setPosition(at);
        o->transform().setRotation(rotation);
        return o;
    }
    // A 1 x 1 pin (tagged "Pin") with a collider, at a world point.
    engine::GameObject* pinObject(Vec2 at, const char* tag = "Pin") {
        // The tag decides whether a press counts: a puller or lever on an object with another tag
        // does not react.
        engine::GameObject* o = world().createObject("pin");
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>(Vec2{1, 1});
        return o;
    }
    // Fields are set before the first step, when the pin has not yet taken its start state. A test
    // that adds a link, carrier or pin to freeze does so before stepping as well.
    PinPuller* puller(Vec2 at, Vec2 target) {
        auto* pin = pinObject(at)->addComponent<PinPuller>();
        pin->targetPoint = point(target);
        return pin;
    }
    // A dragger pin on the track from `orig` to `end`; its target point is the far end.
    PinPuller* dragger(Vec2 at, Vec2 orig, Vec2 end) {
        auto* pin = pinObject(at)->addComponent<PinPuller>();
        pin->_pinType = PinPuller::dragger;
        pin->dragOrig = point(orig);
        pin->dragEnd = point(end);
        pin->targetPoint = point(end);
        return pin;
    }

    Vec2 canvasOf(Vec2 worldPoint) { return engine::Camera::main()->worldToCanvas(worldPoint); }
    // Down and up in one frame.
    void tap(Vec2 worldPoint) {
        // Both events are queued before the single step, so the pin has already moved one frame
        // when tap returns. The tap leaves the stored pointer untouched.
        input->injectPointerDown(canvasOf(worldPoint));
        input->injectPointerUp(canvasOf(worldPoint));
        step();
    }
    // Stores the canvas point, because dragBy and release carry on from it; a drag is therefore
    // press, one or more dragBy calls, then release, at one frame each.
    void press(Vec2 worldPoint) {
        pointer = canvasOf(worldPoint);
        input->injectPointerDown(pointer);
        step();
    }
    // Moves the held pointer by canvas pixels (y down).
    void dragBy(Vec2 pixels) {
        // The offset adds to the last pointer place, even after a release, so a new press is what
        // sets the starting point again.
        pointer += pixels;
        input->injectPointerMove(pointer);
        step();
    }
    void release() {
        input->injectPointerUp(pointer);
        step();
    }
    int logCount(const std::string& text) const { return log.count(text); }

    engine::Input* input = nullptr;
    Vec2 pointer{};
    testing_support::LogLines log;
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// One pin of each kind gets input that would move it during play. The 30 frames at the end leave
// room for a late reaction, as a full pull takes only 12.
TEST_F(PinsTest, TapsWhilePlayIsInactiveMoveNothing) {
    PinPuller* pull = puller({-3, 0}, {-3, 5});
    auto* lever = pinObject({0, 0})->addComponent<PinPullerType2>();
    lever->targetPoint = point({}, 90);
    auto* path = pinObject({3, 0})->addComponent<PinPathMover>();
    engine::GameObject* rider = point({3, -3});
    path->pathMoveObj = rider;
    path->pathPoints = {point({3, -3}), point({5, -3})};
    PinPuller* drag = dragger({0, -6}, {-2, -6}, {2, -6});
    step();

    game::LevelPlayState::gameActive = false;
    tap({-3, 0});
    tap({0, 0});
    tap({3, 0});
    press({0, -6});
    // At 0.03 units per pixel this would be 6 units, more than enough to run the dragger to its
    // track's end.
    dragBy({200, 0});
    release();
    step(30);

    EXPECT_FALSE(pull->pinTriggered);
    expectNear(pull->transform().position(), {-3, 0});
    EXPECT_FALSE(lever->pinTriggered);
    EXPECT_FLOAT_EQ(lever->transform().rotation(), 0);
    EXPECT_FALSE(path->pinTriggered);
    expectNear(rider->transform().position(), {3, -3});
    EXPECT_FALSE(drag->dragStarted);
    expectNear(drag->transform().position(), {0, -6});
    EXPECT_EQ(logCount("pull Pin"), 0);
}

// A tap flips _switch, which picks the end the pin heads for, and a pin turned round mid-way
// starts from where it is rather than from an end.
TEST_F(PinsTest, PulledPinMovesAt25UnitsPerSecondAndASecondTapReversesIt) {
    PinPuller* pin = puller({0, 0}, {0, 5});
    step();

    tap({0, 0});
    EXPECT_TRUE(pin->pinTriggered);
    EXPECT_TRUE(pin->_switch);
    EXPECT_EQ(logCount("pull Pin"), 1);
    expectNear(pin->transform().position(), {0, kStep});
    step(10);  // 11 frames: still short of 5
    // The tap's frame plus ten gives 11 x 25/60 = 4.583, and one more step reaches 5 without
    // overshooting.
    expectNear(pin->transform().position(), {0, 11 * kStep});
    step();  // the 12th lands exactly on the target and stays
    expectNear(pin->transform().position(), {0, 5}, 1e-5f);
    step(20);
    expectNear(pin->transform().position(), {0, 5}, 1e-5f);

    // Back in, then out again from half-way.
    tap({0, 5});
    EXPECT_FALSE(pin->_switch);
    step(5);  // 6 frames back: 2.5 units
    // Six frames cover 6 x 25/60 = 2.5 units, so the pin is half-way back. The next taps have to
    // aim at its current place, since the collider travels with it.
    expectNear(pin->transform().position(), {0, 2.5f});
    tap({0, 2.5f});
    EXPECT_TRUE(pin->_switch);
    expectNear(pin->transform().position(), {0, 2.5f + kStep});
    tap({0, 2.5f + kStep});
    step(20);
    expectNear(pin->transform().position(), {0, 0}, 1e-5f);
}

// The carrier goes between its own start and its own target at the pin's speed. Its way is 2 units
// against the pin's 5, so it arrives first and must wait there.
TEST_F(PinsTest, CarrierMovesWithThePin) {
    PinPuller* pin = puller({0, 0}, {5, 0});
    engine::GameObject* block = point({0, -2});
    pin->carrier = block;
    pin->carrierTargetPoint = point({0, -4});
    step();

    tap({0, 0});
    step(30);
    expectNear(block->transform().position(), {0, -4}, 1e-5f);
    tap({5, 0});
    step(2);  // 3 frames back
    // Three frames back are 1.25 units, from y = -4 to -2.75.
    expectNear(block->transform().position(), {0, -4 + 3 * kStep});
    step(30);
    expectNear(block->transform().position(), {0, -2}, 1e-5f);
}

// With freezePinToOrigin off, pulling the first pin sends the other out to its target and freezes
// it. Freezing shuts out taps but does not stop the move under way.
TEST_F(PinsTest, FrozenPinIgnoresTapsButFinishesItsMove) {
    PinPuller* first = puller({0, 0}, {0, 5});
    PinPuller* frozen = puller({3, 0}, {3, 5});
    first->pinToFreeze = frozen;
    first->freezePinToOrigin = false;
    step();

    tap({0, 0});
    EXPECT_TRUE(frozen->isPinFrozen);
    EXPECT_TRUE(frozen->_switch);
    EXPECT_EQ(logCount("PinFreezTo False"), 1);
    step(3);
    // Aims at the moving pin's present place, so the tap is refused because of the freeze and not
    // because it missed.
    tap(frozen->transform().position());
    EXPECT_TRUE(frozen->_switch);
    step(30);
    expectNear(frozen->transform().position(), {3, 5}, 1e-5f);
    // Only the first pin's pull is logged; being sent off by a freeze does not count as a pull.
    EXPECT_EQ(logCount("pull Pin"), 1);
}

// The pin to freeze is first pulled fully out, so that the later freeze has something to undo: it
// clears _switch and the pin travels home.
TEST_F(PinsTest, FreezeToOriginSendsAPulledPinBack) {
    PinPuller* frozen = puller({3, 0}, {3, 5});
    PinPuller* second = puller({0, 0}, {0, 5});
    second->pinToFreeze = frozen;
    second->freezePinToOrigin = true;
    step();

    tap({3, 0});
    step(30);
    tap({0, 0});
    EXPECT_FALSE(frozen->_switch);
    step(30);
    expectNear(frozen->transform().position(), {3, 0}, 1e-5f);
}

// A link passes the pull on without asking whether the partner is frozen, whereas a direct tap on
// the partner does respect the freeze.
TEST_F(PinsTest, LinkedPinMovesWithItsPartnerEvenWhenFrozen) {
    PinPuller* pin = puller({0, 0}, {0, 5});
    PinPuller* linked = puller({3, 0}, {3, -5});
    pin->linkPin = linked;
    linked->isPinFrozen = true;
    step();

    tap({0, 0});
    EXPECT_TRUE(linked->_switch);
    // One line for the tapped pin and one for its partner, so a linked pull is logged like a
    // tapped one.
    EXPECT_EQ(logCount("pull Pin"), 2);
    step(30);
    expectNear(linked->transform().position(), {3, -5}, 1e-5f);
    // Its own taps still do nothing.
    tap({3, -5});
    EXPECT_TRUE(linked->_switch);
}

// Were the pin to answer once per collider, two toggles in one tap would cancel out and leave
// _switch false. The log count would show the double pull as well.
TEST_F(PinsTest, PinWithTwoCollidersUnderThePointerTogglesOnce) {
    PinPuller* pin = puller({0, 0}, {0, 5});
    pin->gameObject().addComponent<engine::BoxCollider>(Vec2{0.5f, 0.5f});
    step();

    tap({0, 0});
    EXPECT_TRUE(pin->_switch);
    EXPECT_EQ(logCount("pull Pin"), 1);
}

TEST_F(PinsTest, ObjectWithoutThePinTagIsNoPin) {
    auto* pin = pinObject({0, 0}, "Untagged")->addComponent<PinPuller>();
    pin->targetPoint = point({0, 5});
    auto* lever = pinObject({3, 0}, "Wall")->addComponent<PinPullerType2>();
    lever->targetPoint = point({}, 90);
    step();

    tap({0, 0});
    tap({3, 0});
    EXPECT_FALSE(pin->pinTriggered);
    EXPECT_FALSE(lever->pinTriggered);
    // The lever logs the tag of what was hit before turning it down, so the line appears although
    // nothing is triggered.
    EXPECT_EQ(logCount("hits Wall"), 1);
}

TEST_F(PinsTest, ColliderOverAPinHidesItFromTheLeverDraggerAndPathMoverButNotThePuller) {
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
    EXPECT_FALSE(lever->pinTriggered);
    EXPECT_FALSE(path->pinTriggered);
    EXPECT_FALSE(drag->dragStarted);
    expectNear(drag->transform().position(), {0, -6});
}

// The pointer's x offset moves the pin by 0.03 units per pixel, and the result is held between the
// track's two ends.
TEST_F(PinsTest, DraggerFollowsThePointerAlongAHorizontalTrackAndStopsAtItsEnds) {
    PinPuller* pin = dragger({0, 0}, {-2, 0}, {2, 0});
    step();
    EXPECT_TRUE(pin->horizontalTrack());
    expectNear(pin->moveDirection, {1, 0});

    press({0, 0});
    EXPECT_TRUE(pin->dragStarted);
    EXPECT_EQ(logCount("moveDirection (1.00, 0.00)"), 1);
    dragBy({10, 37});  // only x counts on this track
    expectNear(pin->transform().position(), {0.3f, 0});
    EXPECT_FLOAT_EQ(pin->speed, -0.03f);
    dragBy({-40, 0});
    // From 0.3, 40 px to the left take off 1.2 units, giving -0.9.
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
    // Pressing at the pin's place resets the stored pointer, so the 300 px moved while released
    // play no part; 20 px left then take 0.6 off x = 2.
    press(left);
    dragBy({-20, 0});
    expectNear(pin->transform().position(), {left.x - 0.6f, 0});
}

// The pointer is never released here. Once play has stopped the drag, the held pointer does not
// pick the pin up again when play returns, so x stays at the 0.3 reached before.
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

// The direction runs from dragOrig to dragEnd, here downward. Canvas y also grows downward, so a
// positive offset moves the pin toward dragEnd: 10 px take y from 1 to 0.7.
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
        // Both pins live in the same world, so the second gets its own height, clear of the first
        // one's track and collider.
        const float y = type == engine::BodyType::Kinematic ? 0.0f : 4.0f;
        PinPuller* pin = dragger({0, y}, {-2, y}, {2, y});
        auto* body = pin->gameObject().addComponent<engine::Rigidbody>(type);
        // Without gravity the drag is the only thing meant to move the dynamic body.
        body->setGravityScale(0);
        step();

        press({0, y});
        dragBy({30, 0});
        // The extra frames give physics time to bring the body to the dragged point, 30 x 0.03 =
        // 0.9, before body and transform are compared.
        step(2);
        expectNear(body->position(), {0.9f, y}, 1e-3f);
        expectNear(pin->transform().position(), {0.9f, y}, 1e-3f);
        dragBy({1000, 0});
        step(2);
        expectNear(body->position(), {2, y}, 1e-3f);
        release();
        step(10);
        expectNear(body->position(), {2, y}, 1e-3f);
        // The body must be at rest after the release, or it would drift from the end where it was
        // left.
        expectNear(body->velocity(), {0, 0}, 1e-4f);
    }
}

// The start angle is set before the first step, which is when the lever records it in originAngles
// and so knows where to return. The first tapped frame covers a sixth of the 90 degrees, from -30
// to -15.
TEST_F(PinsTest, LeverTurnsTowardItsTargetAngleAndBack) {
    auto* lever = pinObject({0, 0})->addComponent<PinPullerType2>();
    lever->transform().setRotation(-30);
    lever->targetPoint = point({5, 5}, 60);
    step();
    EXPECT_FLOAT_EQ(lever->originAngles, -30);

    tap({0, 0});
    EXPECT_TRUE(lever->_switch);
    EXPECT_EQ(logCount("hits Pin"), 1);
    // One frame: a tenth of a second's blend, 10 x 1/60 of the way.
    EXPECT_NEAR(lever->transform().rotation(), -30 + 90.0f / 6, 1e-3f);
    step(60);
    EXPECT_NEAR(lever->transform().rotation(), 60, 1e-2f);
    tap({0, 0});
    EXPECT_FALSE(lever->_switch);
    step(60);
    EXPECT_NEAR(lever->transform().rotation(), -30, 1e-2f);
}

// Adds a mover whose pin stands at (5, 5), apart from the rider's path of two 2-unit legs. The
// last step of the set-up lets the mover build path from pathPoints.
class PathMoverTest : public PinsTest {
  protected:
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

// Running past either end clears pinTriggered and logs the index just outside the path: 3 going
// forward over three points, -1 going back.
TEST_F(PathMoverTest, WalksItsPointsStopsAtTheEndLogsOnceAndTheNextTapGoesBack) {
    ASSERT_EQ(mover->path.size(), 3u);
    tap({5, 5});
    EXPECT_TRUE(mover->pinTriggered);
    EXPECT_EQ(logCount("hit check on pinMain Camera"), 1);
    EXPECT_EQ(logCount("hits Pin"), 1);
    // At the first point already: on to the second, 0.2 units a frame.
    step(5);
    expectNear(riderAt(), {1, 0});
    expectNear(mover->direction, {1, 0});
    step(7);
    // 12 x 0.2 = 2.4 units, so no distance is lost at the corner.
    expectNear(riderAt(), {2, 0.4f});  // round the corner, on the leg to the third point
    step(60);
    EXPECT_FALSE(mover->pinTriggered);
    expectNear(riderAt(), {2, 2}, 0.1f);
    EXPECT_EQ(logCount("myPathIndex exceeds 3"), 1);
    step(60);
    // Another second at rest must not log the end again.
    EXPECT_EQ(logCount("myPathIndex exceeds 3"), 1);

    tap({5, 5});
    step(5);
    // Unlike the first tap, whose frame went on arriving at point 0, this one moves in its own
    // frame: 2 - 6 x 0.2 = 0.8.
    expectNear(riderAt(), {2, 0.8f});  // back down the last leg at once
    step(115);
    expectNear(riderAt(), {0, 0}, 0.1f);
    EXPECT_FALSE(mover->pinTriggered);
    EXPECT_EQ(logCount("myPathIndex lesser -1"), 1);
}

// The rider moves only while a key is held and keeps its place in between, and holding Right on at
// the end still logs the end once.
TEST_F(PathMoverTest, ArrowKeysMoveItForwardAndBack) {
    input->injectKeyDown(engine::Key::Right);
    step(5);
    EXPECT_NEAR(riderAt().x, 0.8f, 1e-4f);  // first frame arrives at point 0
    input->injectKeyUp(engine::Key::Right);
    step(10);
    EXPECT_NEAR(riderAt().x, 0.8f, 1e-4f);
    input->injectKeyDown(engine::Key::Left);
    step(2);
    EXPECT_NEAR(riderAt().x, 0.4f, 1e-4f);
    step(30);
    expectNear(riderAt(), {0, 0}, 0.1f);
    input->injectKeyUp(engine::Key::Left);
    input->injectKeyDown(engine::Key::Right);
    step(200);
    expectNear(riderAt(), {2, 2}, 0.1f);
    EXPECT_EQ(logCount("myPathIndex exceeds 3"), 1);
}

TEST_F(PathMoverTest, SecondTapMidWayTurnsItBackAtOnce) {
    tap({5, 5});
    step(4);
    EXPECT_NEAR(riderAt().x, 0.8f, 1e-4f);
    tap({5, 5});
    // The second tap's own frame already goes back one step, from 0.8 to 0.6; three more reach the
    // start.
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
    // The angle left falls to 0.8 of itself per frame, so three frames give 43.92 degrees.
    EXPECT_NEAR(rider->transform().rotation(), 90 * (1 - 0.8f * 0.8f * 0.8f), 1e-2f);
    step(30);
    const float atEnd = rider->transform().rotation();
    // The turn stops with the move and never quite gets to 90; at least nine turning frames are
    // needed to pass 75.
    EXPECT_GT(atEnd, 75);
    EXPECT_LT(atEnd, 90);
    // Standing at the end does not turn it.
    input->injectKeyDown(engine::Key::Right);
    step(10);
    EXPECT_FLOAT_EQ(rider->transform().rotation(), atEnd);
}

TEST_F(PinsTest, TapOnAPinFinishesTheShownHint) {
    // Declared before the services that hold its address, so it is destroyed after them.
    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
    game::LevelProgress::currentLevel = 1;
    auto* hints = world().createObject("hints")->addComponent<game::HelpHandler>();
    engine::GameObject* hand = point({});
    // With level 1 current, the hand in the first slot is the hint being followed; the other five
    // entries only fill the list.
    hints->helps = {hand, point({}), point({}), point({}), point({}), point({})};
    puller({0, 0}, {0, 5});
    step();
    hints->ShowHelps();
    ASSERT_TRUE(hand->activeSelf());

    tap({0, 0});
    EXPECT_FALSE(hand->activeSelf());
    // The tap both hides the hint and saves it as done under the level's own key.
    EXPECT_TRUE(game::Prefs::get(game::SavedKeys::help(1)));
}

}  // namespace
