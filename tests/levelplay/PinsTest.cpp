#include "PinsFixture.h"
#include "state/LogText.h"

namespace {

using namespace pins_test;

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
    EXPECT_EQ(logCount(game::LogText::pinPulled), 0);
}

TEST_F(PinsTest, PulledPinMovesAt25UnitsPerSecondAndASecondTapReversesIt) {
    PinPuller* pin = puller({0, 0}, {0, 5});
    step();

    tap({0, 0});
    EXPECT_TRUE(pin->pinTriggered);
    EXPECT_TRUE(pin->_switch);
    EXPECT_EQ(logCount(game::LogText::pinPulled), 1);
    expectNear(pin->transform().position(), {0, kStep});
    step(10);  // 11 frames: still short of 5
    expectNear(pin->transform().position(), {0, 11 * kStep});
    step();  // the 12th lands exactly on the target and stays
    expectNear(pin->transform().position(), {0, 5}, 1e-5f);
    step(20);
    expectNear(pin->transform().position(), {0, 5}, 1e-5f);

    // Back in, then out again from half-way.
    tap({0, 5});
    EXPECT_FALSE(pin->_switch);
    step(5);  // 6 frames back: 2.5 units
    expectNear(pin->transform().position(), {0, 2.5f});
    tap({0, 2.5f});
    EXPECT_TRUE(pin->_switch);
    expectNear(pin->transform().position(), {0, 2.5f + kStep});
    tap({0, 2.5f + kStep});
    step(20);
    expectNear(pin->transform().position(), {0, 0}, 1e-5f);
}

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
    expectNear(block->transform().position(), {0, -4 + 3 * kStep});
    step(30);
    expectNear(block->transform().position(), {0, -2}, 1e-5f);
}

TEST_F(PinsTest, FrozenPinIgnoresTapsButFinishesItsMove) {
    PinPuller* first = puller({0, 0}, {0, 5});
    PinPuller* frozen = puller({3, 0}, {3, 5});
    first->pinToFreeze = frozen;
    first->freezePinToOrigin = false;
    step();

    tap({0, 0});
    EXPECT_TRUE(frozen->isPinFrozen);
    EXPECT_TRUE(frozen->_switch);
    EXPECT_EQ(logCount(game::LogText::pinFrozenTo + std::string("False")), 1);
    step(3);
    tap(frozen->transform().position());
    EXPECT_TRUE(frozen->_switch);
    step(30);
    expectNear(frozen->transform().position(), {3, 5}, 1e-5f);
    EXPECT_EQ(logCount(game::LogText::pinPulled), 1);
}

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

TEST_F(PinsTest, LinkedPinMovesWithItsPartnerEvenWhenFrozen) {
    PinPuller* pin = puller({0, 0}, {0, 5});
    PinPuller* linked = puller({3, 0}, {3, -5});
    pin->linkPin = linked;
    linked->isPinFrozen = true;
    step();

    tap({0, 0});
    EXPECT_TRUE(linked->_switch);
    EXPECT_EQ(logCount(game::LogText::pinPulled), 2);
    step(30);
    expectNear(linked->transform().position(), {3, -5}, 1e-5f);
    // Its own taps still do nothing.
    tap({3, -5});
    EXPECT_TRUE(linked->_switch);
}

TEST_F(PinsTest, PinWithTwoCollidersUnderThePointerTogglesOnce) {
    PinPuller* pin = puller({0, 0}, {0, 5});
    pin->gameObject().addComponent<engine::BoxCollider>(Vec2{0.5f, 0.5f});
    step();

    tap({0, 0});
    EXPECT_TRUE(pin->_switch);
    EXPECT_EQ(logCount(game::LogText::pinPulled), 1);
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
    EXPECT_EQ(logCount(game::LogText::pinHits + std::string("Wall")), 1);
}

TEST_F(PinsTest, TapOnAPinFinishesTheShownHint) {
    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
    game::LevelProgress::currentLevel = 1;
    auto* hints = world().createObject("hints")->addComponent<game::HelpHandler>();
    engine::GameObject* hand = point({});
    hints->helps = {hand, point({}), point({}), point({}), point({}), point({})};
    puller({0, 0}, {0, 5});
    step();
    hints->ShowHelps();
    ASSERT_TRUE(hand->activeSelf());

    tap({0, 0});
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(game::Prefs::get(game::SavedKeys::help(1)));
}

}  // namespace
