/*
 * Follows the level controller from level start through fish moods to the complete, fail and bonus
 * endings, by advancing simulated time and reading pages, saved values and static counters. Saved
 * values and a fake orchestrator are put in place before makeScene, since the first level is
 * chosen and reported while the scene is built. Delays are pinned by a check just before and
 * another just after the moment they end. Completing or failing ends play, and InitLevel must run
 * before the same controller can count another completion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "levelplay/Fish.h"
#include "levelplay/GameManager.h"
#include "levelplay/PageType.h"
#include "screens/UiHandler.h"
#include "state/LevelProgress.h"
#include "support/FakeOrchestrator.h"
#include "support/LevelPlayFixture.h"

namespace {

using game::GameManager;
using game::PageType;
using game::WaterType;
using testing_support::FakeOrchestrator;

// Builds no scene of its own, so each test can first prepare the store. gm() may be used only
// after makeScene has run.
class GameManagerTest : public testing_support::LevelPlayFixture {
  protected:
    GameManager& gm() { return *scene_.manager; }
    // An absent key reads as 0 here, so this cannot tell a missing key from an emptied one.
    int storedKeys() { return store().getInt("_keysCollected", 0); }

    // From LevelComplete to the level-complete page, then the next level starts in place.
    void completeAndGoOn() {
        gm().LevelComplete();
        // Long enough for both paths: the page takes about 1.5 s without a key and under 4.6 s
        // when the key animation runs.
        advanceSeconds(5.0);
        // A fatal assertion in a helper leaves only the helper; the calling test continues.
        ASSERT_TRUE(pageShown(2));
        scene_.ui->pageSwitch.show(0);  // "next": back to the display, then the level in place
        gm().InitLevel();
        advanceSeconds(1.1);
    }
};

TEST_F(GameManagerTest, FirstLaunchShowsLevelOneAndStartsPlayOneSecondLater) {
    FakeOrchestrator orchestrator;
    makeScene(3);

    EXPECT_EQ(game::LevelProgress::currentLevel, 1);
    EXPECT_EQ(levelText(), "LEVEL 1");
    EXPECT_EQ(scene_.ui->display.lcLevelNumTxt->text, "LEVEL 1");
    EXPECT_TRUE(scene_.levels[0]->activeSelf());
    EXPECT_FALSE(scene_.levels[1]->activeSelf());
    EXPECT_EQ(gm().currentLevelObject().get(), scene_.levels[0]);
    EXPECT_TRUE(fishButtonShown());
    ASSERT_FALSE(orchestrator.reports.empty());
    EXPECT_EQ(orchestrator.reports.front(), (FakeOrchestrator::Report{PageType::InGame, 1, 0}))
        << "the start of level 1 is reported as level 1";

    // At 60 steps a second, 59 steps are 0.983 s and the next 3 bring it to 1.033 s, on either
    // side of the one second start.
    step(59);  // 0.98 s
    EXPECT_FALSE(GameManager::gameActive);
    step(3);
    EXPECT_TRUE(GameManager::gameActive);
    EXPECT_FALSE(GameManager::isPause);
}

TEST_F(GameManagerTest, SavedProgressNamesTheLevelShown) {
    // The saved number counts levels from 1, so 3 selects levels[2].
    store().setInt("challangesDone", 3);
    makeScene(3);
    EXPECT_EQ(levelText(), "LEVEL 3");
    EXPECT_FALSE(scene_.levels[0]->activeSelf());
    EXPECT_TRUE(scene_.levels[2]->activeSelf());
}

// A save from a longer list (or a damaged one) must not leave a blank screen: the last level plays.
TEST_F(GameManagerTest, SavedLevelBeyondTheListPlaysTheLastLevel) {
    store().setInt("challangesDone", 9);
    makeScene(2);
    EXPECT_EQ(levelText(), "LEVEL 2");
    EXPECT_EQ(gm().currentLevelObject().get(), scene_.levels[1]);
    EXPECT_TRUE(scene_.levels[1]->activeSelf());
    EXPECT_FALSE(scene_.levels[0]->activeSelf());
    advanceSeconds(1.1);
    EXPECT_TRUE(GameManager::gameActive);
}

TEST_F(GameManagerTest, ANewLevelWithinTheFirstSecondIsNotStartedEarlyByTheOldSequence) {
    makeScene(3);
    advanceSeconds(0.5);
    store().setInt("challangesDone", 2);
    // This restart happens at 0.5 s. The old sequence would be due at 1.0 s and the new one at 1.5
    // s, so the checks at 1.1 s and 1.6 s tell them apart.
    gm().InitLevel();
    advanceSeconds(0.6);  // the first level's second is over
    EXPECT_FALSE(GameManager::gameActive);
    advanceSeconds(0.5);
    EXPECT_TRUE(GameManager::gameActive);
}

TEST_F(GameManagerTest, AKeyEveryThirdCompleteCappedAtThreeWithTheAnimationAndWaitStillRun) {
    // With two keys already saved, the first key earned reaches the cap of three.
    store().setInt("_keysCollected", 2);
    makeScene(1);
    advanceSeconds(1.1);

    completeAndGoOn();
    completeAndGoOn();
    EXPECT_EQ(GameManager::totalCompletes, 2);
    EXPECT_EQ(storedKeys(), 2);

    completeAndGoOn();  // third: a key
    // The counter returns to 0 when a key is earned, so it holds completes since the last key
    // rather than a lifetime total.
    EXPECT_EQ(GameManager::totalCompletes, 0);
    EXPECT_EQ(storedKeys(), 3);

    completeAndGoOn();
    completeAndGoOn();
    // With every icon off, the one that lights up later must be the one the flying key landed on.
    for (auto& key : scene_.ui->display.keys) key->setActive(false);
    gm().LevelComplete();  // sixth: one more key, but three is the most
    EXPECT_EQ(storedKeys(), 3);
    EXPECT_EQ(GameManager::totalCompletes, 0);
    // The times add up from LevelComplete: 2.7 s for the icon, 4.2 s with the page still hidden,
    // 4.6 s with it shown. The capped key therefore delays the page just as a counted one does.
    advanceSeconds(2.7);  // the flying key lands on the third icon
    EXPECT_TRUE(scene_.ui->display.keys[2]->activeSelf());
    EXPECT_FALSE(scene_.ui->display.keys[0]->activeSelf());
    advanceSeconds(1.5);  // 3 s wait + fade: not yet
    EXPECT_FALSE(pageShown(2));
    advanceSeconds(0.4);
    EXPECT_TRUE(pageShown(2));
}

TEST_F(GameManagerTest, BossButtonAfterFourCompletesChestButtonOnlyWithThreeKeys) {
    makeScene(1);
    advanceSeconds(1.1);
    struct Expect {
        bool boss, chest;
    };
    // Keys come at completes 3 and 6; the boss cycle of 4 ends at the 4th, then every 7.
    const Expect expected[] = {{false, false}, {false, false}, {false, false},
                               {true, false},  {false, false}, {false, false}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        completeAndGoOn();
        EXPECT_EQ(scene_.ui->complete.bossLvlBtn->activeSelf(), expected[i].boss);
        EXPECT_EQ(scene_.ui->complete.chestBtn->activeSelf(), expected[i].chest);
    }
    // The completes at 3 and 6 gave one key each, which is why no row above expects the chest.
    EXPECT_EQ(storedKeys(), 2);
    // The next complete is the seventh and earns no key, so the chest button depends on this saved
    // 3 alone.
    store().setInt("_keysCollected", 3);
    gm().LevelComplete();
    advanceSeconds(1.6);
    EXPECT_TRUE(scene_.ui->complete.chestBtn->activeSelf());
}

TEST_F(GameManagerTest, FishButtonTapRule) {
    struct Case {
        const char* what;
        // The limit lies between 1530 and 1540, which fits 0.8 * 1920 = 1536 on a canvas 1920
        // pixels high.
        float y;  // canvas pixels, y down
        bool playActive;
        bool shownAfter;
    };
    const Case cases[] = {
        {"bottom edge", 1910, true, true},
        {"just inside the bottom fifth", 1540, true, true},
        {"just above it", 1530, true, false},
        {"top", 50, true, false},
        {"top while play is not active", 50, false, true},
    };
    makeScene(1);
    advanceSeconds(1.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have hidden the button, so it is shown again before each tap.
        scene_.ui->ShowFishBtn(true);
        GameManager::gameActive = c.playActive;
        tapCanvas({540, c.y});
        EXPECT_EQ(fishButtonShown(), c.shownAfter);
    }
}

TEST_F(GameManagerTest, WaterTypeOneSwitchesWaterAgainstLevelLayerOffAtCreation) {
    makeScene(1);
    // No time has passed since makeScene, so the pair is switched off while the scene is set up.
    EXPECT_FALSE(physics().layersCollide(9, 10));
}

TEST_F(GameManagerTest, WaterTypeTwoKeepsLayerTenUntilHappyAndSwimsPointSixEachSide) {
    makeScene(1, [](GameManager& m) { m._waterType = WaterType::type2; });
    advanceSeconds(1.1);
    EXPECT_TRUE(physics().layersCollide(9, 10));

    engine::Transform& fish = scene_.fish->transform();
    const float x0 = fish.position().x;
    gm().MakeFishHappy();
    EXPECT_FALSE(physics().layersCollide(9, 10));
    // Twice the 0.6 reach: after the first leg from the middle to one side, each leg crosses from
    // side to side.
    EXPECT_FLOAT_EQ(gm().distanceToMove, 1.2f);

    float lo = x0, hi = x0;
    int turns = 0;
    float lastScale = fish.localScale().x;
    for (int i = 0; i < 210; ++i) {  // 3.5 s: legs end at 1, 2 and 3 s
        step();
        lo = std::min(lo, fish.position().x);
        hi = std::max(hi, fish.position().x);
        // Only a change of sign counts as a turn, so the size of the scale does not matter.
        if ((fish.localScale().x < 0) != (lastScale < 0)) ++turns;
        lastScale = fish.localScale().x;
    }
    EXPECT_NEAR(hi - x0, 0.6f, 0.01f);
    EXPECT_NEAR(x0 - lo, 0.6f, 0.01f);
    EXPECT_EQ(turns, 3);
    // If a new leg were added without the old one ending, this count would grow with each turn.
    EXPECT_EQ(engine().tweens().count(&scene_.fish->gameObject()), 1u);  // one leg at a time
}

// What a movement type does to the fish: whether its physics body survives, and along which axes
// it has moved by more than 0.1 shortly after it becomes happy.
struct HappyCase {
    int type;
    bool bodyKept;
    bool movesX;
    bool movesY;
};

class HappyMovementTest : public GameManagerTest, public ::testing::WithParamInterface<HappyCase> {};

TEST_P(HappyMovementTest, MovesTheFishAsItsTypeSays) {
    const HappyCase c = GetParam();
    makeScene(1, [&](GameManager& m) { m.type = c.type; });
    advanceSeconds(1.1);
    engine::GameObject& fish = scene_.fish->gameObject();
    auto* body = fish.getComponent<engine::Rigidbody>();
    auto* sprite = fish.getComponentInChildren<engine::SpriteRenderer>();
    const engine::Vec2 start = fish.transform().position();
    // Off before the mood changes, so that its being on later is the work of MakeFishHappy.
    EXPECT_FALSE(scene_.fish->secondaryCollider->enabled());

    gm().MakeFishHappy();
    // A quarter second falls inside the first half-second leg of the type 1 sway, so the fish is
    // away from its start and not yet on its way back.
    advanceSeconds(0.25);
    const engine::Vec2 now = fish.transform().position();
    EXPECT_EQ(body->hasBody(), c.bodyKept);
    if (c.type == 0) {
        EXPECT_TRUE(body->freezeRotation());
    }
    // Comparing with the expected flag checks both directions: a fish that moves along an axis its
    // type leaves alone fails too.
    EXPECT_EQ(std::abs(now.x - start.x) > 0.1f, c.movesX);
    EXPECT_EQ(std::abs(now.y - start.y) > 0.1f, c.movesY);
    EXPECT_TRUE(fish.getComponent<engine::Animator>()->getBool("Happy"));
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    EXPECT_TRUE(scene_.fish->secondaryCollider->enabled());

    // The complete sequence stops the movement where it stands.
    gm().LevelComplete();
    // Read directly after LevelComplete and compared exactly later, so even a small remaining
    // drift would show.
    const engine::Vec2 stopped = fish.transform().position();
    advanceSeconds(0.5);
    EXPECT_EQ(fish.transform().position(), stopped);
    EXPECT_FALSE(engine().tweens().isTweening(&fish));
}

// Type 7 covers a number with no movement of its own: the fish is happy but keeps its body and
// stays where it is. The generated names keep to letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Types, HappyMovementTest,
                         ::testing::Values(HappyCase{0, true, false, true}, HappyCase{1, false, true, false},
                                           HappyCase{2, false, true, false},
                                           HappyCase{7, true, false, false}),
                         [](const auto& testCase) { return "type" + std::to_string(testCase.param.type); });

TEST_F(GameManagerTest, SwayGoesOnePointFiveAndBackForEver) {
    makeScene(1, [](GameManager& m) { m.type = 1; });
    advanceSeconds(1.1);
    engine::Transform& fish = scene_.fish->transform();
    const float x0 = fish.position().x;
    gm().MakeFishHappy();
    float hi = x0;
    // Legs of half a second put the fish at 1.5 after 0.5, 1.5 and 2.5 s and back at its start
    // after 1 and 2 s. A highest value of 1.5 shows that the legs do not add up.
    for (int i = 0; i < 150; ++i) {  // 2.5 s: five legs
        step();
        hi = std::max(hi, fish.position().x);
    }
    EXPECT_NEAR(hi - x0, 1.5f, 0.01f);
    EXPECT_TRUE(engine().tweens().isTweening(&fish.gameObject()));
}

TEST_F(GameManagerTest, SadMoodsStopTheMovementWhereItStands) {
    makeScene(1);
    advanceSeconds(1.1);
    auto* animator = scene_.fish->gameObject().getComponent<engine::Animator>();
    gm().MakeFishHappy();
    advanceSeconds(0.3);
    gm().MakeFishVerySad();
    // Taken after the sad mood has begun, so it is the place where the movement stopped, not where
    // it started.
    const engine::Vec2 at = scene_.fish->transform().position();
    EXPECT_TRUE(animator->getBool("Sad"));
    advanceSeconds(0.3);
    EXPECT_EQ(scene_.fish->transform().position(), at);

    gm().MakeFishSad();
    EXPECT_FALSE(animator->getBool("Happy"));
}

TEST_F(GameManagerTest, RatePopupHoldsTheCompletePageUntilItIsClosed) {
    FakeOrchestrator orchestrator;
    orchestrator.rateDue = true;
    store().setInt("challangesDone", 2);
    makeScene(2);
    advanceSeconds(1.1);

    gm().LevelComplete();
    advanceSeconds(10);
    // Level 2 was played, and the check is made once with 3, the number after it.
    EXPECT_EQ(orchestrator.rateChecks, std::vector<int>{3});
    EXPECT_TRUE(orchestrator.ratePopupOpen());
    EXPECT_FALSE(pageShown(2));
    EXPECT_TRUE(scene_.levels[1]->activeSelf());

    orchestrator.closeRatePopup();
    // The wait for the page runs from the closing of the popup: the 10 s spent with it open do not
    // shorten it.
    advanceSeconds(1.4);
    EXPECT_FALSE(pageShown(2));
    advanceSeconds(0.2);
    EXPECT_TRUE(pageShown(2));
    EXPECT_FALSE(scene_.levels[1]->activeSelf());  // DisableLevels
    EXPECT_EQ(orchestrator.countOf(PageType::LCPage), 1);
}

TEST_F(GameManagerTest, WithoutAnOrchestratorTheCompletePageFollowsAtOnce) {
    makeScene(1);
    advanceSeconds(1.1);
    gm().LevelComplete();
    EXPECT_TRUE(GameManager::isPause);
    // With nobody to ask about a rating, the same wait of about 1.5 s starts at LevelComplete
    // itself.
    advanceSeconds(1.4);
    EXPECT_FALSE(pageShown(2));
    advanceSeconds(0.2);
    EXPECT_TRUE(pageShown(2));
}

TEST_F(GameManagerTest, ACompleteStartedTwiceForOneLevelCountsOnce) {
    FakeOrchestrator orchestrator;
    makeScene(1);
    advanceSeconds(1.1);
    gm().LevelComplete();
    gm().LevelComplete();
    advanceSeconds(0.5);
    // Half a second in, the page is still to come, so this call falls into the running sequence
    // and must neither count nor restart it.
    gm().LevelComplete();  // e.g. lava over its limit after the water success
    advanceSeconds(5);
    EXPECT_EQ(GameManager::totalCompletes, 1);
    EXPECT_EQ(GameManager::completesCount, 1);
    EXPECT_EQ(GameManager::completesForChest, 1);
    EXPECT_EQ(GameManager::completesForUpgrade, 1);
    EXPECT_EQ(orchestrator.rateChecks.size(), 1u);
    EXPECT_EQ(orchestrator.countOf(PageType::LCPage), 1);

    // Starting a level makes LevelComplete count again; without this call the total would stay at
    // 1.
    gm().InitLevel();  // the next level completes again
    gm().LevelComplete();
    EXPECT_EQ(GameManager::totalCompletes, 2);
}

// One saved vibration setting and its effect. A missing value acts as on, while a stored 2 acts as
// off, so the setting is not simply "anything but zero".
struct FailCase {
    const char* what;
    int stored;  // -1: absent
    bool vibrates;
};

class LevelFailTest : public GameManagerTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(LevelFailTest, ShowsTheFailureAndVibratesOnlyWhenOn) {
    const FailCase c = GetParam();
    // The key is left unwritten for -1; storing -1 would test a different case from the default.
    if (c.stored >= 0) store().setInt("_vibration", c.stored);
    makeScene(1);
    advanceSeconds(1.1);
    gm().LevelFail();
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_FALSE(GameManager::gameActive);
    // Comparing whole lists also proves that a failure vibrates once and not repeatedly.
    const std::vector<std::int64_t> expected =
        c.vibrates ? std::vector<std::int64_t>{200} : std::vector<std::int64_t>{};
    EXPECT_EQ(vibrator().vibrations(), expected);
    // The fish is still there: the continue offer comes first, 0.3 s after the fail.
    advanceSeconds(0.25);
    // The checks at 0.25 s and 0.35 s enclose the 0.3 s delay.
    EXPECT_FALSE(failureShown());
    advanceSeconds(0.1);
    EXPECT_TRUE(pageShown(scene_.ui->fail.preFailPage));
    EXPECT_FALSE(pageShown(0));
}

INSTANTIATE_TEST_SUITE_P(Vibration, LevelFailTest,
                         ::testing::Values(FailCase{"default", -1, true}, FailCase{"on", 1, true},
                                           FailCase{"off", 0, false}, FailCase{"odd", 2, false}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

TEST_F(GameManagerTest, BonusCompleteHidesTheRccCanvasAndShowsPageFiveAfterASecond) {
    // The test gives the controller no reference to this canvas, so the controller has to find it
    // in the world.
    auto* rcc = world().createObject("RCCCanvas")->addComponent<engine::Canvas>();
    makeScene(1);
    advanceSeconds(1.1);
    gm().BonusLevelComplete();
    EXPECT_FALSE(rcc->enabled());
    EXPECT_TRUE(GameManager::isPause);
    advanceSeconds(0.9);
    EXPECT_FALSE(pageShown(5));
    advanceSeconds(0.2);
    EXPECT_TRUE(pageShown(5));
}

TEST_F(GameManagerTest, ControlsOfTheScene) {
    store().setInt("_keysCollected", 3);
    makeScene(1);
    // No time has passed, so the begin sequence cannot have made play active; this call did.
    gm().ActivateGame();
    EXPECT_TRUE(GameManager::gameActive);
    gm().DeactivateGame();
    EXPECT_FALSE(GameManager::gameActive);
    gm().RemoveKeys();
    // The default of -1 shows that the key is stored as 0 and not deleted.
    EXPECT_EQ(store().getInt("_keysCollected", -1), 0);
}

}  // namespace
