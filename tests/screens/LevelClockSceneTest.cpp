// The in-level clock of the shipped level scene as a player sees it: every level starts it at
// 00:00, a pause holds it, and it stops where the level is won.
#include <string>

#include "LevelScenePlay.h"
#include "engine/core/Engine.h"
#include "screens/TimerStatics.h"
#include "state/LevelPlayState.h"

namespace {

using GM = game::LevelPlayState;

// From level 1 to the next level played: next in place, the same level again through the pause
// page's retry, or through the menu and the level map.
class LevelClockRestart : public screens_test::LevelScenePlay,
                          public ::testing::WithParamInterface<const char*> {
  protected:
    bool tapPauseThen(const char* button) { return tapWhenReady("PauseBtn") && tapWhenReady(button); }
};

TEST_P(LevelClockRestart, TheNextLevelOpensAtZeroAndCountsFromThere) {
    const std::string way = GetParam();
    loadScene("MainGame_New");
    ASSERT_TRUE(waitForPlay());
    if (way == "next") {
        playLevelScript("winScript");
        ASSERT_TRUE(advanceUntil([] { return pageShown(game::GameManager::kLevelCompletePage); }, 30));
        ASSERT_GT(clockSeconds(clockText()), 0) << "level 1 took some seconds";
        ASSERT_TRUE(tapWhenReady("NextBtn"));
    } else {
        advanceSeconds(4);
        ASSERT_EQ(clockText(), "00:04");
        if (way == "retry") {
            ASSERT_TRUE(tapPauseThen("RetryBtn"));
        } else {
            ASSERT_TRUE(tapPauseThen("MenuBtn"));
            ASSERT_TRUE(advanceUntil([this] { return activeScene() == "Menu"; }, 5));
            ASSERT_TRUE(tapWhenReady("PlayBtn"));
            ASSERT_TRUE(tapWhenReady("Level1"));
        }
        ASSERT_TRUE(advanceUntil([this] { return activeScene() == "MainGame_New" && !pageShown(4); }, 5));
    }

    // The first frame the display is back.
    ASSERT_TRUE(advanceUntil([this] { return shown("Clock"); }, 5));
    EXPECT_EQ(clockText(), "00:00");
    ASSERT_TRUE(waitForPlay());
    EXPECT_EQ(clockText(), "00:00") << "nothing is counted before play starts";
    advanceSeconds(3);
    EXPECT_EQ(clockText(), "00:03");
    EXPECT_EQ(game::TimerStatics::TimeSpent(), 3) << "what the result pages will count";
}

INSTANTIATE_TEST_SUITE_P(Ways, LevelClockRestart, ::testing::Values("next", "retry", "map"),
                         [](const auto& testCase) { return std::string(testCase.param); });

using LevelClock = screens_test::LevelScenePlay;

TEST_F(LevelClock, HoldsWhilePausedAndStopsWhereTheLevelIsWon) {
    loadScene("MainGame_New");
    ASSERT_TRUE(waitForPlay());
    advanceSeconds(2);
    ASSERT_EQ(clockText(), "00:02");
    ASSERT_TRUE(tapWhenReady("PauseBtn"));
    advanceSeconds(3);
    EXPECT_EQ(clockText(), "00:02");
    ASSERT_TRUE(tapWhenReady("ResumeBtn"));
    ASSERT_TRUE(waitForPlay());

    playLevelScript("winScript");
    // The water reaching the fish ends play; the stars and the complete sequence follow.
    ASSERT_TRUE(advanceUntil([] { return !GM::gameActive; }, 20));
    const std::string atWin = clockText();
    ASSERT_TRUE(advanceUntil([] { return pageShown(game::GameManager::kLevelCompletePage); }, 20));
    advanceSeconds(3);
    EXPECT_EQ(clockText(), atWin);
    EXPECT_EQ(game::TimerStatics::TimeSpent(), clockSeconds(atWin));
}

}  // namespace
