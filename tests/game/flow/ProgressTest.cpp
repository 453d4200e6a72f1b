// The saved progress as a player moves through the levels of the shipped scenes: one step per new
// win whenever NEXT is tapped, replays from the level map, and the end of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "levelplay/GameManager.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace flow_test {
namespace {

using game::GameManager;
namespace SavedKeys = game::SavedKeys;

int savedProgress() {
    return game::Prefs::get(SavedKeys::challengesDone);
}

int levelShown() {
    return game::LevelProgress::currentLevel;
}

class ProgressTest : public FlowSceneTest {
  protected:
    void openLevelScene(int progress) {
        if (progress != 1) game::Prefs::set(SavedKeys::challengesDone, progress);
        loadScene("MainGame_New");
        step();
        advanceSeconds(1.2);
    }
    // From the complete page to the next level: the fish panel when it is up, then NEXT as soon
    // as it takes taps.
    void tapNextAtOnce() {
        if (shown("SeeFishBtn")) {
            ASSERT_TRUE(tapWhenReady("SeeFishBtn"));
            ASSERT_TRUE(tapWhenReady("FishBackBtn"));
        }
        ASSERT_TRUE(tapWhenReady("NextBtn"));
    }
    bool waitForPlay() {
        return advanceUntil([] { return game::LevelPlayState::gameActive && GameManager::instance(); }, 6);
    }
};

TEST_F(ProgressTest, EachWinRaisesTheProgressByOneHoweverSoonNextIsTapped) {
    openLevelScene(1);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(levelShown(), level);
        const int coinsBefore = game::StoreManager::GetCoins();
        ASSERT_TRUE(winCurrentLevel());
        if (level < 3) {
            // NEXT before the page has paid its coins (4.5 s after it shows).
            tapNextAtOnce();
            EXPECT_GT(game::StoreManager::GetCoins(), coinsBefore) << "NEXT pays what the page owes";
        } else {
            advanceSeconds(6);  // NEXT late: the page has paid already
            const int paid = game::StoreManager::GetCoins();
            tapNextAtOnce();
            EXPECT_EQ(game::StoreManager::GetCoins(), paid) << "paid once";
        }
        ASSERT_TRUE(waitForPlay());
        advanceSeconds(6);  // whatever the page still had pending has run out
        EXPECT_EQ(savedProgress(), level + 1);
        EXPECT_EQ(levelShown(), level + 1) << "the next level plays, none is skipped";
    }
}

// NEXT tapped the moment it takes taps settles the whole page: the boss cycle of four levels ends
// on the fourth, the fifth unlocks a fish and shows it before moving on, and nothing of a page
// shows up over the level after it.
TEST_F(ProgressTest, NextTappedEarlySettlesThePageAndNothingOfItShowsOverTheNextLevel) {
    openLevelScene(1);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(winCurrentLevel());
        ASSERT_TRUE(tapWhenReady("NextBtn"));
        step(3);
        if (level == 4) {
            EXPECT_EQ(game::LevelPlayState::bossLevel, 7) << "the first boss cycle ended";
        }
        if (level == 5) {
            EXPECT_EQ(game::Prefs::get(SavedKeys::fishesAvail), 1) << "the fifth win unlocks a fish";
            ASSERT_TRUE(shown("SeeFishBtn")) << "the new fish shows before the next level";
            EXPECT_EQ(levelShown(), 5);
            ASSERT_TRUE(tapWhenReady("SeeFishBtn"));
            ASSERT_TRUE(tapWhenReady("FishBackBtn"));
            ASSERT_TRUE(tapWhenReady("NextBtn"));
        }
        ASSERT_TRUE(waitForPlay());
        EXPECT_EQ(levelShown(), level + 1);
        bool overPlay = false;
        advanceUntil(
            [&] {
                overPlay = overPlay || shown("SeeFishBtn") || pageShown(GameManager::kLevelCompletePage);
                return false;
            },
            6);
        EXPECT_FALSE(overPlay) << "a page of the level before came up during play";
    }
    EXPECT_EQ(game::Prefs::get(SavedKeys::fishesAvail), 1);
    EXPECT_EQ(savedProgress(), 6);
}

// The level map of the menu scene: a tapped open level plays that level; winning it leaves the
// progress where it was, and NEXT goes on to the level after it.
TEST_F(ProgressTest, ALevelTappedOnTheMapIsTheLevelThatPlays) {
    game::Prefs::set(SavedKeys::challengesDone, 5);
    loadScene("Menu");
    step();
    ASSERT_TRUE(tapWhenReady("PlayBtn"));
    ASSERT_TRUE(tapWhenReady("Level2"));
    ASSERT_TRUE(advanceUntil([&] { return activeScene() == "MainGame_New"; }, 5));
    ASSERT_TRUE(waitForPlay());
    EXPECT_EQ(levelShown(), 2);
    ASSERT_NE(testing_support::currentLevel(), nullptr);
    EXPECT_EQ(testing_support::currentLevel()->name(), "Level2");

    ASSERT_TRUE(winCurrentLevel());
    tapNextAtOnce();
    ASSERT_TRUE(waitForPlay());
    advanceSeconds(6);
    EXPECT_EQ(savedProgress(), 5) << "a replay neither opens nor closes levels";
    EXPECT_EQ(levelShown(), 3);

    // A locked level cannot be chosen: its button does not take the tap, from the first frame the
    // map shows.
    ASSERT_TRUE(tapWhenReady("PauseBtn"));
    ASSERT_TRUE(tapWhenReady("MenuBtn"));
    ASSERT_TRUE(advanceUntil([&] { return activeScene() == "Menu"; }, 5));
    ASSERT_TRUE(tapWhenReady("PlayBtn"));
    ASSERT_TRUE(waitUntilTappable("Level5"));
    EXPECT_FALSE(waitUntilTappable("Level6", 1.5));
}

// Winning the last level leads to a page that says the game is done and offers the level map.
TEST_F(ProgressTest, TheLastWinLeadsToTheEndPageAndOnToTheMap) {
    game::Prefs::set(SavedKeys::challengesDone, 40);
    openLevelScene(40);
    ASSERT_EQ(levelShown(), 40);
    ASSERT_TRUE(winCurrentLevel());
    tapNextAtOnce();
    ASSERT_TRUE(advanceUntil([&] { return shown("GameEndPage"); }, 5))
        << "NEXT after the last level leads nowhere";
    EXPECT_EQ(savedProgress(), 40);
    ASSERT_TRUE(tapWhenReady("EndMapBtn"));
    ASSERT_TRUE(advanceUntil([&] { return activeScene() == "Menu"; }, 5));
    EXPECT_TRUE(waitUntilTappable("Level40")) << "the map, every level open for a replay";
}

}  // namespace
}  // namespace flow_test
