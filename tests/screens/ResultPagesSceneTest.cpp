// The result pages in the real level scene, headless: boss cycle, fish bar, failures, leaving.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feedback/SoundManager.h"
#include "levelplay/GameManager.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"
#include "wallet/StoreManager.h"

namespace {

using GM = game::LevelPlayState;

// Plays the level's outcomes in the real scene and checks the pages, the static level state, the
// wallet and the saved values they leave behind. SetUp loads the scene and lets the level begin;
// the helpers then win a level, start the next one without reloading, or step frames until a
// condition holds. Sequence times are measured on the engine clock, so the tests depend on the
// order and length of the page's steps. State in LevelPlayState, UiHandler and Prefs is static,
// and the tests set the values they rely on before acting.
class ResultPagesScene : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        loadScene("MainGame_New");
        advanceSeconds(1.2);  // the level's begin sequence
    }
    static game::UiHandler& ui() { return *game::UiHandler::instance(); }
    // An index past the end or an empty slot counts as not shown.
    static bool pageShown(int i) {
        auto& pages = ui().pageSwitch.pages;
        return i < int(pages.size()) && pages[std::size_t(i)] && pages[std::size_t(i)]->activeInHierarchy();
    }
    // Tests the condition before the first step, so one that already holds costs no frame. The
    // limit runs on unscaled time, which goes on while the time scale is 0, and the last call to
    // pred counts a condition met on the final frame.
    bool advanceUntil(const std::function<bool()>& pred, double maxSeconds) {
        const double end = engine().clock().unscaledTime() + maxSeconds;
        while (!pred() && engine().clock().unscaledTime() < end) step();
        return pred();
    }
    // One level won: the complete page and its whole sequence (bars, counters, credit) played out.
    void completeLevel() {
        // An ASSERT that fails in here ends this helper, not the test that called it; the failure
        // is still recorded.
        game::GameManager::instance()->LevelComplete();
        ASSERT_TRUE(advanceUntil([] { return pageShown(2); }, 8.0));
        advanceSeconds(7.0);
    }
    // Begins the next level in the same scene, so the handler and its rows carry on. It must wait
    // for page 2 to leave: otherwise the next completeLevel would find the old page still showing
    // and start its 7 s too early.
    void startNextLevelInPlace() {
        ui().pageSwitch.show(0);
        game::GameManager::instance()->InitLevel();
        step();
        ASSERT_TRUE(advanceUntil([] { return !pageShown(2); }, 3.0)) << "the complete page leaves";
    }
    // Counts by the Tick child's own flag, so a dot counts even while its whole row is hidden.
    static int litDots(const std::vector<engine::Ref<engine::GameObject>>& row) {
        int lit = 0;
        for (const auto& dot : row) lit += dot->findChild("Tick")->activeSelf();
        return lit;
    }
    // Active or not, anywhere under the screen controller's canvas.
    static engine::GameObject* named(const char* name) {
        // A missing name is recorded as a failure, yet null is still returned.
        engine::GameObject* found = ui().gameObject().findDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

// Four wins fill the first cycle. The bar rests at 0.25, 0.5 and 0.75, then the fourth win empties
// it, leaves three dots lit, moves bossLevel from 4 to 7 and sets the count back to 0.
TEST_F(ResultPagesScene, FirstBossCycleEndsOnTheFourthCompleteAndTheNextLevelOpensWithTheBossIntro) {
    ASSERT_EQ(ui().bossRow.bossProgressDots.size(), 4u);
    ASSERT_EQ(ui().bossRow.bossProgressDots2.size(), 7u);
    for (int complete = 1; complete <= 3; ++complete) {
        SCOPED_TRACE(complete);
        completeLevel();
        EXPECT_EQ(litDots(ui().bossRow.bossProgressDots), complete);
        EXPECT_TRUE(ui().bossRow.bossSet1->activeInHierarchy());
        EXPECT_FALSE(ui().bossRow.bossSet2->activeSelf());
        EXPECT_FLOAT_EQ(ui().bossRow.bossProgressBar->fillAmount, float(complete) / 4.0f);
        EXPECT_FALSE(ui().complete.bossLvlBtn->activeSelf());
        EXPECT_EQ(GM::bossLevel, 4);
        startNextLevelInPlace();
        EXPECT_FALSE(ui().display.bossIntro->activeSelf());
    }
    completeLevel();
    EXPECT_TRUE(ui().complete.bossLvlBtn->activeSelf()) << "the boss button of a finished cycle";
    EXPECT_EQ(litDots(ui().bossRow.bossProgressDots), 3) << "all but the boss dot";
    EXPECT_FALSE(ui().bossRow.bossProgressDots[3]->findChild("Green")->activeSelf());
    EXPECT_FLOAT_EQ(ui().bossRow.bossProgressBar->fillAmount, 0.0f);
    EXPECT_TRUE(ui().bossRow.bossEffectImg->gameObject().activeInHierarchy());
    EXPECT_EQ(GM::bossLevel, 7);
    EXPECT_EQ(GM::completesForChest, 0);
    EXPECT_TRUE(GM::isBossLevel);

    // Done by hand rather than with startNextLevelInPlace, because the intro must be seen right
    // after InitLevel, before a frame has run.
    ui().pageSwitch.show(0);
    game::GameManager::instance()->InitLevel();
    EXPECT_TRUE(ui().display.bossIntro->activeSelf()) << "as the next level starts";
    step();
    EXPECT_TRUE(ui().display.bossIntro->activeInHierarchy());
    // One step plus 1.9 s is still inside the two seconds; another 0.2 s is past them.
    advanceSeconds(1.9);
    EXPECT_TRUE(ui().display.bossIntro->activeSelf());
    advanceSeconds(0.2);
    EXPECT_FALSE(ui().display.bossIntro->activeSelf()) << "shown for two seconds";

    // The boss level: its coins come without the flight, and the cycle of 7 starts on its row.
    ASSERT_TRUE(advanceUntil([] { return !pageShown(2); }, 3.0));
    // Read before the win, so the difference afterwards is exactly one credit of coinsCollected.
    const int coins = game::StoreManager::GetCoins();
    completeLevel();
    EXPECT_TRUE(ui().bossRow.bossSet2->activeInHierarchy());
    EXPECT_FALSE(ui().bossRow.bossSet1->activeSelf());
    // The count restarted at 0, so this win is number 1 of 7.
    EXPECT_EQ(litDots(ui().bossRow.bossProgressDots2), 1);
    EXPECT_FALSE(GM::isBossLevel);
    EXPECT_EQ(game::StoreManager::GetCoins(), coins + GM::coinsCollected);
}

TEST_F(ResultPagesScene, TenCoinsFlyIntoTheWalletLabelWhichShowsTheCreditAtFourAndAHalfSeconds) {
    engine::GameObject* wallet = named("WalletBar")->findChild("Amount");
    ASSERT_NE(wallet, nullptr);
    game::GameManager::instance()->LevelComplete();
    ASSERT_TRUE(advanceUntil([] { return pageShown(2); }, 8.0));
    // The page is noticed after the frame that began the sequence, so the start is moved back by
    // one frame to line up with the page's own times.
    const double start = engine().clock().time() - kFrame;  // the sequence began a frame before
    // Coins are recognised by name among the children of coinParent, so other children there don't
    // count.
    auto coinsInFlight = [&] {
        int n = 0;
        for (engine::GameObject* child : ui().complete.coinParent->children()) n += child->name() == "Coin";
        return n;
    };
    auto label = [&] { return wallet->getComponent<engine::Text>()->text; };
    EXPECT_EQ(label(), "+0");
    while (engine().clock().time() < start + 2.6) step();
    // All ten exist by 2.6 s, before the label changes.
    EXPECT_EQ(coinsInFlight(), 10);
    while (engine().clock().time() < start + 4.5 - 2 * kFrame) step();
    // The change is bracketed: two frames before 4.5 s the label must be old, two frames after it
    // must be new.
    EXPECT_EQ(label(), "+0") << "not before 4.5 s";
    while (engine().clock().time() < start + 4.5 + 2 * kFrame) step();
    EXPECT_EQ(label(), "+" + std::to_string(GM::coinsCollected));
    // Equality with one level's coins also requires a wallet that started at 0.
    EXPECT_EQ(game::StoreManager::GetCoins(), GM::coinsCollected);
    // The last coin starts by 3.8 s and flies for 1 s.
    while (engine().clock().time() < start + 5.0) step();
    // By 5.0 s the last flight, 3.8 s plus 1 s, is over, but the coins have not been removed yet,
    // so their positions can still be compared with the target.
    const engine::Vec2 target = ui().complete.destinationPoint->transform().position();
    for (engine::GameObject* child : ui().complete.coinParent->children()) {
        if (child->name() != "Coin") continue;
        EXPECT_LT((child->transform().position() - target).length(), 0.5f)
            << "every coin has reached the wallet";
    }
    // This reaches 5.6 s, which is 3 s after the moment all ten coins were counted.
    advanceSeconds(0.6);
    EXPECT_EQ(coinsInFlight(), 0) << "each coin goes after 3 s";
}

TEST_F(ResultPagesScene, StarsOfTheCompletePageAppearAtOneAndAHalfTwoAndTwoAndAHalfSeconds) {
    ASSERT_EQ(ui().complete.starAnimators.size(), 3u);
    game::UiHandler::starsCollected = 3;
    game::GameManager::instance()->LevelComplete();
    ASSERT_TRUE(advanceUntil([] { return pageShown(2); }, 8.0));
    // Moved back one frame for the same reason as in the coin test.
    const double start = engine().clock().time() - kFrame;  // the sequence began a frame before
    // -1 means not seen yet. A star that stays off keeps it and fails the comparison below.
    std::vector<double> shownAt(3, -1);
    // Runs a second past the last star's 2.5 s and notes the first frame on which each animator is
    // enabled.
    while (engine().clock().time() < start + 3.5) {
        step();
        for (int i = 0; i < 3; ++i)
            if (shownAt[std::size_t(i)] < 0 && ui().complete.starAnimators[std::size_t(i)]->enabled())
                shownAt[std::size_t(i)] = engine().clock().time() - start;
    }
    // Times are sampled once a frame, so a star may be noticed up to a frame late; one and a half
    // frames of tolerance covers that.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(shownAt[std::size_t(i)], 1.5 + 0.5 * i, kFrame * 1.5) << "star " << i;
}

TEST_F(ResultPagesScene, FishBarFromEightyPercentUnlocksOneFishAndRestartsAtOne) {
    // The bar therefore starts from 4 of 5, 80 %, and has one fifth to fill.
    GM::completesCount = 4;  // this complete makes it 5 of 5
    game::Prefs::set(game::SavedKeys::fishesAvail, 1);
    game::GameManager::instance()->LevelComplete();
    ASSERT_TRUE(advanceUntil([] { return pageShown(2); }, 8.0));
    // Early in the sequence the bar still shows the previous level's share and the panel is
    // closed.
    advanceSeconds(0.6);
    EXPECT_EQ(ui().fishBar.fishProgressTxt->text, "80%");
    EXPECT_FALSE(pageShown(6));
    advanceSeconds(7.0);
    EXPECT_EQ(ui().fishBar.fishProgressTxt->text, "100%");
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::fishesAvail), 2) << "one fish, once";
    // The count restarts at 1, not 0.
    EXPECT_EQ(GM::completesCount, 1);
    EXPECT_TRUE(pageShown(6)) << "the fish-unlock panel";
    EXPECT_TRUE(pageShown(2)) << "over the level-complete page";

    // Its button opens the fish collection over the complete page; closing it leaves that page.
    ASSERT_TRUE(tapObject("SeeFishBtn"));
    EXPECT_FALSE(pageShown(6));
    EXPECT_TRUE(pageShown(3));
    ui().fishPages.CloseFishSelection();
    EXPECT_FALSE(pageShown(3));
    EXPECT_TRUE(pageShown(2));
}

// Each case sets the level before loading the scene. Three failures are continued by button; the
// fourth is left alone until the countdown runs out, and then the skip button must be hidden on
// level 1 and shown on level 2.
TEST_F(ResultPagesScene, ClassicFailuresShowThePanelContinueAndTheSkipButtonWaitsForTheThirdFailure) {
    struct Case {
        int level;
        bool skipAtFourthFailure;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.level);
        game::LevelProgress::currentLevel = c.level;
        loadScene("MainGame_New");
        advanceSeconds(1.2);
        // Fails once and names what came up, so a mismatch prints a readable word instead of a
        // bare false.
        auto failAndLook = [&] {
            ui().Fail();
            advanceSeconds(0.35);
            if (pageShown(ui().fail.preFailPage)) return std::string("panel");
            return std::string(pageShown(0) && !ui().fail.startTimer ? "continue" : "other");
        };
        // Waits for play to be back and the panel to be gone, then checks that the countdown has
        // stopped too; a running one would still lead to the fail page.
        auto continueByButton = [&] {
            ASSERT_TRUE(tapObject("ContinueBtn")) << "continue without an orchestrator's video";
            EXPECT_TRUE(advanceUntil([] { return pageShown(0) && !pageShown(ui().fail.preFailPage); }, 2.0));
            EXPECT_FALSE(ui().fail.startTimer);
        };
        for (int fail = 1; fail <= 3; ++fail) {
            SCOPED_TRACE(fail);
            EXPECT_EQ(failAndLook(), "panel");
            EXPECT_TRUE(ui().fail.TryAgainTypes[0]->activeInHierarchy());
            continueByButton();
        }
        EXPECT_EQ(failAndLook(), "panel");

        // Left alone the countdown runs out: the fail page, with the skip rule of the fourth failure.
        advanceSeconds(4.5);
        // About 4.85 s after the failure the number already reads 0, but the fail page has not
        // come; it must be there 2.5 s later.
        EXPECT_EQ(ui().fail.timerTxt->text, "0");
        EXPECT_FALSE(pageShown(1));
        advanceSeconds(2.5);
        EXPECT_TRUE(pageShown(1));
        ASSERT_NE(named("SkipBtn"), nullptr);
        EXPECT_EQ(named("SkipBtn")->activeSelf(), c.skipAtFourthFailure);
        // The handler's own reference must be this same button, otherwise the rule would be
        // checked on the wrong object.
        EXPECT_EQ(ui().fail.skipLevel.get(), named("SkipBtn"));
    }
}

// The fail page adds the score to the wallet and then doubles it: 25 gives 25 coins and a score of
// 50. Two more calls make it 100 and 200.
TEST_F(ResultPagesScene, NoThanksGoesToTheFailPageOnceAndShowFailScoresTwiceQuadruplesTheScore) {
    GM::Score = 25;
    ui().Fail();
    advanceSeconds(0.35);
    ASSERT_TRUE(pageShown(ui().fail.preFailPage));
    const int before = game::StoreManager::GetCoins();
    ASSERT_TRUE(tapObject("NoThanksBtn"));
    EXPECT_TRUE(advanceUntil([] { return pageShown(1); }, 2.0));
    EXPECT_FALSE(ui().fail.startTimer) << "no second fail page when the countdown would have run out";
    // Longer than the countdown would have lasted. A second fail page in that time would double
    // the score again, to 100 instead of 50.
    advanceSeconds(8.0);
    EXPECT_EQ(GM::Score, 50);
    EXPECT_EQ(game::StoreManager::GetCoins(), before + 25);

    ui().fail.ShowFailScores();
    EXPECT_EQ(GM::Score, 100);
    ui().fail.ShowFailScores();
    EXPECT_EQ(GM::Score, 200) << "twice in a row is four times the score";
    // Lets the counters reach their targets before the texts are read.
    advanceSeconds(3.0);
    EXPECT_EQ(ui().textfields[4]->text, "200");
    // The score as it stood before the last doubling.
    EXPECT_EQ(ui().textfields[5]->text, "100");
}

// Retry goes to the menu on page 5 and counts a retry, GoMenu goes to page 0 without counting, and
// OnlyRetry reloads the level and counts.
TEST_F(ResultPagesScene, LeavingTheLevelLoadsTheRightSceneOnTheRightPage) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        std::string scene;
        int startPage, retries;
    };
    const std::vector<Case> cases{
        {"Retry", [] { ui().flow.Retry(); }, "Menu", 5, 1},
        {"GoMenu", [] { ui().flow.GoMenu(); }, "Menu", 0, 0},
        {"OnlyRetry", [] { ui().flow.OnlyRetry(); }, "MainGame_New", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadScene("MainGame_New");
        advanceSeconds(1.2);
        // 3 matches no expected start page, so a way out that leaves the index alone fails.
        game::UiHandler::StartPageIndex = 3;
        game::UiHandler::totalRetries = 0;
        // Leaves as if time were stopped; each way out must set the scale back to 1 before the
        // next scene.
        engine().clock().setTimeScale(0);
        c.leave();
        EXPECT_EQ(engine().clock().timeScale(), 1.0f);
        EXPECT_EQ(game::UiHandler::StartPageIndex, c.startPage);
        EXPECT_EQ(game::UiHandler::totalRetries, c.retries);
        // The scene is read after one step, while the statics above are checked straight after the
        // call.
        step();
        EXPECT_EQ(activeScene(), c.scene);
    }
}

TEST_F(ResultPagesScene, MenuButtonOfTheFailPageGoesToTheMenuScene) {
    ui().pageSwitch.show(1);
    // Gives the fail page time to come in before its button is tapped.
    advanceSeconds(1.0);
    ASSERT_TRUE(tapObject("MenuBtn"));
    EXPECT_EQ(activeScene(), "Menu");
    EXPECT_EQ(game::UiHandler::StartPageIndex, 0);
}

// One button is visible at a time, the one for the current state: SoundOnBtn while sound is on.
// Tapping it mutes sound and music together and swaps the buttons, and the other one reverses
// both.
TEST_F(ResultPagesScene, SoundButtonsMuteAndUnmuteAndShowTheOtherState) {
    ASSERT_FALSE(game::SoundManager::soundMuted);
    ASSERT_NE(named("SoundOffBtn"), nullptr);
    EXPECT_TRUE(named("SoundOnBtn")->activeSelf());
    EXPECT_FALSE(named("SoundOffBtn")->activeSelf());
    ASSERT_TRUE(tapObject("SoundOnBtn"));
    EXPECT_TRUE(game::SoundManager::soundMuted);
    EXPECT_TRUE(game::SoundManager::musicMuted);
    EXPECT_FALSE(named("SoundOnBtn")->activeSelf());
    EXPECT_TRUE(named("SoundOffBtn")->activeSelf());
    ASSERT_TRUE(tapObject("SoundOffBtn"));
    EXPECT_FALSE(game::SoundManager::soundMuted);
    EXPECT_FALSE(game::SoundManager::musicMuted);
    EXPECT_TRUE(named("SoundOnBtn")->activeSelf());
}

}  // namespace
