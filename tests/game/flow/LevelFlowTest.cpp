// The level-flow commands driven through the real level scene, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "FlowTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "levelplay/GameManager.h"
#include "screens/ScreenPages.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/FakeOrchestrator.h"

namespace flow_test {
namespace {

using game::GameManager;
using game::LevelPlayState;
using game::LevelProgress;
using game::Prefs;
using game::ScreenState;
namespace SavedKeys = game::SavedKeys;

// Reads the stored value, while LevelProgress::unlockedLevels holds the progress in memory; the
// tests below check the two separately because a command has to move both.
int savedProgress() {
    return Prefs::get(SavedKeys::challengesDone);
}

// An orchestrator whose fish offer stays open until the test closes it.
struct OfferingOrchestrator : testing_support::FakeOrchestrator {
    std::vector<int> offers;
    // The continuation handed over with the offer. Until a test runs it, the move to the next
    // level stays undone, and that waiting is what the fish offer test looks at.
    std::function<void()> pending;
    void CheckUpgradeUnlockPopup(int level, std::function<void()> done) override {
        offers.push_back(level);
        pending = std::move(done);
    }
    int moreGames = 0;
    void ShowLCMoreGames() override { ++moreGames; }
};

class LevelFlowTest : public FlowSceneTest {
  protected:
    // The level scene with the saved progress at `level` (nothing saved for level 1: a first launch).
    void openLevel(int level) {
        // Level 1 relies on nothing having been saved before: after an earlier openLevel(5) in the
        // same set-up, openLevel(1) would write nothing and the 5 would still stand.
        if (level != 1) Prefs::set(SavedKeys::challengesDone, level);
        loadScene("MainGame_New");
        step();
    }
    // Marks the loaded scene, so a reload shows as the marker's absence.
    void markScene() { engine().world().createObject("FlowTestMarker"); }
    // Means something only after markScene(); in a scene that was not marked it answers true at
    // once.
    bool sceneReloaded() { return engine().world().find("FlowTestMarker") == nullptr; }
    // More level entries than the scene ships, so level numbers past its end can be played.
    void padLevelsTo(int count) {
        // Works on the live list of the loaded scene, so openLevel() has to come first. A list
        // that already holds `count` entries is left as it is.
        auto& levels = GameManager::instance()->levelsList;
        while (int(levels.size()) < count) {
            engine::GameObject* extra = engine().world().createObject("ExtraLevel");
            // The padding entries have nothing to play, so they start inactive and wait for the
            // flow to pick one.
            extra->setActive(false);
            levels.emplace_back(extra);
        }
    }
};

TEST_F(LevelFlowTest, NextOnLevelOneOfAFirstLaunchSavesTwoAndStartsLevelTwoOnTheDisplay) {
    openLevel(1);
    // With nothing stored at this point, the 2 found later must have been written by the move to
    // the next level, not by the set-up.
    ASSERT_FALSE(Prefs::has(SavedKeys::challengesDone));
    // Kept to compare with the level shown later. It is still read after the move, which works
    // because the scene stays loaded; a reload would take this object away.
    engine::GameObject* levelOne = testing_support::currentLevel();
    ASSERT_NE(levelOne, nullptr);
    ASSERT_TRUE(winCurrentLevel()) << "level 1's winning script did not reach the complete page";
    markScene();
    // The player reads the scores first; the page takes taps once it has come in.
    advanceSeconds(5);

    ASSERT_TRUE(tapObject("NextBtn"));
    // Level 2's own winning script, from its start, shows it really is playable in place.
    playLevelScript("winScript");
    EXPECT_EQ(savedProgress(), 2);
    // Index 4 is the level map in the menu scene. The in-place path leaves it here for the next
    // menu load, while the level scene itself goes on showing page 0.
    EXPECT_EQ(ScreenState::StartPageIndex, 4);
    EXPECT_EQ(LevelProgress::currentLevel, 2);
    EXPECT_EQ(LevelProgress::unlockedLevels, 2);
    EXPECT_FALSE(sceneReloaded()) << "the next level starts in place";
    engine::GameObject* shown = testing_support::currentLevel();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, levelOne);
    // The list counts from zero, so level 2 is entry 1.
    EXPECT_EQ(shown->name(), GameManager::instance()->levelsList[1]->name());
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_FALSE(levelOne->activeInHierarchy());
    EXPECT_EQ(handler().pageSwitch.currentPageIndex, 0);
    EXPECT_TRUE(pageShown(0));
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);
    advanceSeconds(1);
    // This also prepares the wait below: if level 1's complete page were still up, that wait would
    // end at once and prove nothing about level 2.
    EXPECT_FALSE(pageShown(game::GameManager::kLevelCompletePage)) << "the complete page has gone";

    EXPECT_TRUE(advanceUntil([this] { return pageShown(game::GameManager::kLevelCompletePage); }, 30))
        << "level 2 did not start in place";
}

// Only the newest level's win opens the next one: a replay of an older level (from the map) leaves
// the progress where it is.
TEST_F(LevelFlowTest, MovingOnRaisesTheProgressOnlyFromTheNewestLevel) {
    struct Case {
        int playing;
        int saved;
        int savedAfter;
    };
    // Playing 3 with 3 saved is the newest level, so 4 is stored. Playing 2 or 1 with 3 saved is a
    // replay, and the 3 stays; storing "played plus one" would pull the progress back to 3 or 2.
    for (const Case c : {Case{3, 3, 4}, Case{2, 3, 3}, Case{1, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << " saved " << c.saved);
        // gtest has already set the fixture up once on entry, so each case tears down first and
        // then starts from a fresh set-up, with no progress left from the case before.
        TearDown();
        SetUp();
        openLevel(c.saved);
        // Set after loading, because the scene starts on the saved level; this is how a replay of
        // an older level is imitated.
        LevelProgress::currentLevel = c.playing;
        handler().flow.NextLevel();
        EXPECT_EQ(savedProgress(), c.savedAfter);
        EXPECT_EQ(LevelProgress::unlockedLevels, c.savedAfter);
    }
}

TEST_F(LevelFlowTest, NextAfterABonusTriggerLevelReloadsTheSceneAsABonusLevel) {
    openLevel(10);
    padLevelsTo(12);
    markScene();
    handler().flow.NextLevel();
    EXPECT_EQ(savedProgress(), 11);
    EXPECT_TRUE(LevelPlayState::isBonusLevel);
    EXPECT_EQ(ScreenState::StartPageIndex, 0);
    // The reload into a bonus level goes through the retry count, although the player has not
    // failed.
    EXPECT_EQ(ScreenState::totalRetries, 1);
    // The scene change takes effect on a frame, not inside NextLevel(), so the marker is looked
    // for only after this step. The second step below lets the new scene start before its level
    // number is read.
    step();
    EXPECT_TRUE(sceneReloaded());
    EXPECT_EQ(activeScene(), "MainGame_New");
    step();
    EXPECT_EQ(LevelProgress::currentLevel, 11);
    EXPECT_EQ(handler().pageSwitch.currentPageIndex, 0);
}

TEST_F(LevelFlowTest, NextOnAnOrdinaryLevelStartsItInPlaceAndClearsTheBonusFlag) {
    // Level 11 was the bonus level; the one after it is not.
    openLevel(11);
    padLevelsTo(12);
    // Set by hand, since the test loads level 11 directly instead of arriving from level 10, where
    // the flow would have raised the flag.
    LevelPlayState::isBonusLevel = true;
    markScene();
    handler().flow.NextLevel();
    step();
    EXPECT_EQ(savedProgress(), 12);
    EXPECT_FALSE(sceneReloaded());
    EXPECT_FALSE(LevelPlayState::isBonusLevel);
    EXPECT_EQ(LevelProgress::currentLevel, 12);
}

TEST_F(LevelFlowTest, TheSixthCompleteOpensTheFishCollectionOverTheNewLevel) {
    struct Case {
        int completesForUpgrade;
        int page;
        int completesAfter;
    };
    // The threshold is "six or more": 6 and 9 both open page 3, the fish collection, and put the
    // count back to 0, so a count that has run past six still triggers. With 5 the display stays
    // on page 0 and the 5 is kept, which also shows that NextLevel() does not add to the count
    // itself.
    for (const Case c : {Case{6, 3, 0}, Case{5, 0, 5}, Case{9, 3, 0}}) {
        SCOPED_TRACE(c.completesForUpgrade);
        TearDown();
        SetUp();
        openLevel(2);
        LevelPlayState::completesForUpgrade = c.completesForUpgrade;
        handler().flow.NextLevel();
        step(2);
        EXPECT_EQ(LevelPlayState::completesForUpgrade, c.completesAfter);
        EXPECT_EQ(handler().pageSwitch.currentPageIndex, c.page);
        EXPECT_TRUE(pageShown(c.page));
        EXPECT_EQ(LevelProgress::currentLevel, 3);
        EXPECT_EQ(savedProgress(), 3);
    }
}

// The last level has no next one: NEXT shows the end of the game, skip changes nothing.
TEST_F(LevelFlowTest, NextOnTheLastLevelShowsTheEndPageAndSkipChangesNothing) {
    testing_support::FakeOrchestrator orchestrator;
    // The first load serves only to read how many levels the scene ships; the second opens the
    // last of them, so the test keeps working when levels are added.
    openLevel(1);
    const int last = int(GameManager::instance()->levelsList.size());
    openLevel(last);
    ASSERT_EQ(LevelProgress::currentLevel, last);
    handler().pageSwitch.show(2);
    step(2);
    // A value neither path would leave behind: moving on in place writes 4 and a skip writes 0, so
    // finding 2 afterwards shows that neither happened.
    ScreenState::StartPageIndex = 2;
    markScene();
    // Counted after the level is open, so that only reports made by the two commands could change
    // it.
    const auto reportsBefore = orchestrator.reports.size();

    handler().flow.NextLevel();
    handler().flow.SkipLevel();
    step(3);
    // One video over both calls: being on the last level does not keep it from being shown, it
    // only leaves the reward without effect.
    EXPECT_EQ(orchestrator.videosShown, 1);
    EXPECT_EQ(savedProgress(), last);
    EXPECT_EQ(ScreenState::StartPageIndex, 2);
    EXPECT_EQ(handler().pageSwitch.currentPageIndex, game::ScreenPages::kGameEndPage);
    EXPECT_TRUE(pageShown(game::ScreenPages::kGameEndPage));
    EXPECT_FALSE(sceneReloaded());
    EXPECT_EQ(orchestrator.reports.size(), reportsBefore);
}

TEST_F(LevelFlowTest, NextWaitsForTheFishOfferAndReportsTheComplete) {
    OfferingOrchestrator orchestrator;
    // Stored before the level loads; the 77 has to come back as the score in the complete report
    // below.
    Prefs::set(SavedKeys::bestScore, 77);
    openLevel(3);
    orchestrator.reports.clear();
    handler().flow.NextLevel();
    // The offer carries the number of the level about to open, 4, and not the 3 just played.
    ASSERT_EQ(orchestrator.offers, std::vector<int>{4});
    step(2);
    EXPECT_EQ(savedProgress(), 3) << "nothing moves while the offer is open";
    EXPECT_EQ(LevelProgress::currentLevel, 3);

    // Taking the callback out of the orchestrator leaves `pending` empty and gives the test a copy
    // of its own that it can run twice. Were the second run not ignored, the progress would reach
    // 5 and there would be two complete reports.
    auto done = std::exchange(orchestrator.pending, nullptr);
    done();
    done();  // a second call of the same callback is ignored
    EXPECT_EQ(savedProgress(), 4);
    EXPECT_EQ(LevelProgress::currentLevel, 4);
    EXPECT_EQ(orchestrator.countOf(game::PageType::LC), 1);
    // The report is made with the raised level number, so finishing level 3 is reported as 4.
    const testing_support::FakeOrchestrator::Report complete{game::PageType::LC, 4, 77};
    EXPECT_NE(std::find(orchestrator.reports.begin(), orchestrator.reports.end(), complete),
              orchestrator.reports.end());
    EXPECT_EQ(orchestrator.moreGames, 1);
}

TEST_F(LevelFlowTest, SkipAfterARewardedVideoSavesTheNextLevelAndReloads) {
    struct Case {
        bool withOrchestrator;
        bool rewarded;
        bool skips;
    };
    // A skip needs a video watched to its reward. A cancelled video and having no orchestrator at
    // all both leave the level, the saved progress and the scene as they were.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "orchestrator " << c.withOrchestrator << " rewarded " << c.rewarded);
        TearDown();
        SetUp();
        // Lives for one round of the loop, so the last case really runs without an orchestrator.
        std::unique_ptr<testing_support::FakeOrchestrator> orchestrator;
        if (c.withOrchestrator) {
            orchestrator = std::make_unique<testing_support::FakeOrchestrator>();
            orchestrator->videoOutcome = c.rewarded;
        }
        openLevel(2);
        // Starts away from 0 so that the skip's reset to 0 can be told from an untouched value.
        ScreenState::StartPageIndex = 1;
        markScene();
        handler().flow.SkipLevel();
        step();
        EXPECT_EQ(savedProgress(), c.skips ? 3 : 2);
        EXPECT_EQ(sceneReloaded(), c.skips);
        EXPECT_EQ(ScreenState::StartPageIndex, c.skips ? 0 : 1);
        if (c.skips) {
            step();
            EXPECT_EQ(LevelProgress::currentLevel, 3);
        }
    }
}

TEST_F(LevelFlowTest, RetryReplaysTheSameLevelWithoutSaving) {
    openLevel(4);
    // Stands for a retry pressed while the game is frozen. The time scale belongs to the engine
    // clock, so the command has to put it back itself, before the reload.
    engine().clock().setTimeScale(0);
    ScreenState::StartPageIndex = 3;
    markScene();
    handler().flow.OnlyRetry();
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(ScreenState::totalRetries, 1);
    EXPECT_EQ(ScreenState::StartPageIndex, 0);
    step(2);
    EXPECT_TRUE(sceneReloaded());
    EXPECT_EQ(savedProgress(), 4);
    EXPECT_EQ(LevelProgress::currentLevel, 4);
    EXPECT_EQ(handler().pageSwitch.currentPageIndex, 0);
}

TEST_F(LevelFlowTest, PauseFreezesGameTimeAndResumeRestoresIt) {
    openLevel(1);
    advanceSeconds(0.5);
    handler().flow.PauseGame();
    step(2);
    EXPECT_TRUE(LevelPlayState::isPause);
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 0.0f);
    EXPECT_TRUE(pageShown(game::ScreenPages::kPausePage));
    // Taken once the pause has settled; it is the base for both checks, the standstill here and
    // the run after resuming.
    const double gameTime = engine().clock().time();
    advanceSeconds(2);
    EXPECT_DOUBLE_EQ(engine().clock().time(), gameTime) << "game time runs while paused";

    handler().flow.ResumeGame();
    step(2);
    EXPECT_FALSE(LevelPlayState::isPause);
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_FALSE(pageShown(game::ScreenPages::kPausePage));
    EXPECT_TRUE(pageShown(0));
    advanceSeconds(1);
    // The two frames stepped right after ResumeGame() count as game time too, so the difference is
    // slightly over one second and needs the tolerance.
    EXPECT_NEAR(engine().clock().time() - gameTime, 1.0, 0.05);
}

TEST_F(LevelFlowTest, ThePausePageComesInAndTakesTapsWhileGameTimeStandsStill) {
    openLevel(1);
    advanceSeconds(1.5);
    handler().flow.PauseGame();
    // These are unscaled seconds. With the time scale at 0, a panel animated on game time would
    // stay at its first size and its buttons would stay locked.
    advanceSeconds(1.5);
    engine::GameObject* pause = handler().pageSwitch.pages[game::ScreenPages::kPausePage].get();
    ASSERT_NE(pause, nullptr);
    engine::GameObject* panel = pause->findChild("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-3f) << "the panel has grown in";
    auto* resume = panel->findChild("ResumeBtn")->getComponent<engine::Button>();
    EXPECT_TRUE(resume->interactable()) << "its buttons unlock";
    EXPECT_FALSE(pageShown(0)) << "the display has left";
}

TEST_F(LevelFlowTest, TheDisplaysPauseButtonPausesAndThePausePagesResumeButtonResumes) {
    openLevel(1);
    // Gives the display time to come in, so that its button takes the tap.
    advanceSeconds(1.5);
    ASSERT_TRUE(tapObject("PauseBtn")) << "the in-level display has no pause button";
    advanceSeconds(1.0);
    EXPECT_TRUE(LevelPlayState::isPause);
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 0.0f);
    ASSERT_TRUE(pageShown(game::ScreenPages::kPausePage));
    ASSERT_TRUE(tapObject("ResumeBtn"));
    advanceSeconds(1.0);
    EXPECT_FALSE(LevelPlayState::isPause);
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_TRUE(pageShown(0));
}

TEST_F(LevelFlowTest, TheDisplaysFishButtonOpensTheFishCollection) {
    openLevel(1);
    advanceSeconds(1.5);
    ASSERT_TRUE(tapObject("FishBtn"));
    advanceSeconds(1.0);
    EXPECT_TRUE(pageShown(3)) << "the fish button opens the fish collection page";
}

TEST_F(LevelFlowTest, MenuCommandShowsTheDisplayAfterHalfASecondAtNormalSpeed) {
    openLevel(1);
    // Another page has to be up first, otherwise page 0 would already be showing and the delay
    // could not be seen.
    handler().pageSwitch.show(1);
    step(2);
    engine().clock().setTimeScale(0);
    handler().flow.ShowMenu();
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);
    // 0.4 s is still short of the half second; the next 0.2 s bring the total to 0.6 s, just past
    // it.
    advanceSeconds(0.4);
    EXPECT_FALSE(pageShown(0));
    advanceSeconds(0.2);
    EXPECT_TRUE(pageShown(0));
}

TEST_F(LevelFlowTest, ExitShowsTheFailPageAtOnceAtNormalSpeed) {
    testing_support::FakeOrchestrator orchestrator;
    openLevel(2);
    engine().clock().setTimeScale(0);
    // Drops what opening the level reported, leaving only the fail page's own report to count.
    orchestrator.reports.clear();
    handler().flow.ExitGame();
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);
    step(2);
    EXPECT_TRUE(pageShown(game::GameManager::kLevelFailPage));
    EXPECT_EQ(orchestrator.countOf(game::PageType::LFPage), 1);
}

TEST_F(LevelFlowTest, TheOlderSkipSavesFromMemoryAndOpensTheMenuLevelMap) {
    testing_support::FakeOrchestrator orchestrator;
    openLevel(3);
    // A fail countdown caught in mid-run with 1.5 s left. The skip has to stop it and put it back
    // to its full 5 s, or it would go on towards the fail page.
    handler().fail.startTimer = true;
    handler().fail.timerVal = 1.5f;
    LevelProgress::unlockedLevels = 3;
    handler().flow.SkipLevelOld();
    EXPECT_FALSE(handler().fail.startTimer);
    EXPECT_FLOAT_EQ(handler().fail.timerVal, 5.0f);
    EXPECT_EQ(savedProgress(), 4);
    EXPECT_EQ(ScreenState::StartPageIndex, 4);
    // The frames cover the scene change and the menu controller's first frame, which switches to
    // the page in StartPageIndex.
    step(3);
    EXPECT_EQ(activeScene(), "Menu");
    EXPECT_EQ(handler().pageSwitch.currentPageIndex, 4) << "the menu opens on its level map";
}

TEST_F(LevelFlowTest, ACancelledVideoLeavesTheOlderSkipWithoutEffect) {
    testing_support::FakeOrchestrator orchestrator;
    // The video is shown but ends without a reward, so neither the progress nor the scene may
    // change.
    orchestrator.videoOutcome = false;
    openLevel(3);
    handler().flow.SkipLevelOld();
    step(2);
    EXPECT_EQ(savedProgress(), 3);
    EXPECT_EQ(activeScene(), "MainGame_New");
}

TEST_F(LevelFlowTest, HelpPanelHidesOnCommand) {
    openLevel(1);
    engine::GameObject* panel = engine().world().createObject("HelpPanel");
    // Points the flow at a panel made here, so the check does not depend on what the level scene
    // contains.
    handler().flow.helpPanel.reset(panel);
    handler().flow.HideHelp();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace flow_test
