// The result pages' counters in the shipped level scene, read off the page as a player sees it:
// every page starts from 0 and counts up to its own level's numbers.
#include <string>

#include "LevelScenePlay.h"
#include "engine/core/Engine.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/UiSystem.h"
#include "screens/TimerStatics.h"
#include "state/LevelPlayState.h"

namespace {

using GM = game::LevelPlayState;

// Slots of the screen controller's counter texts.
constexpr std::size_t kCompleteScore = 1, kCompleteCoins = 2, kCompleteTime = 3;
constexpr std::size_t kFailScore = 4, kFailCoins = 5, kFailTime = 6;
// Long enough for every counter of a page to have reached its target.
constexpr double kCountersDone = 7.5;

class ResultCounters : public screens_test::LevelScenePlay {
  protected:
    // Runs a command as a page button bound to it does.
    bool runCommand(const std::string& name) {
        const engine::Command* command = runtime().ui().commands().resolve(name);
        if (!command) return false;
        (*command)(engine::CommandCall{});
        return true;
    }
};

TEST_F(ResultCounters, EveryCompletePageStartsFromZeroAndCountsItsOwnLevel) {
    loadScene("MainGame_New");
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(waitForPlay());
        const double started = engine().clock().unscaledTime();
        playLevelScript("winScript");
        ASSERT_TRUE(advanceUntil([] { return pageShown(game::GameManager::kLevelCompletePage); }, 30));
        const double played = engine().clock().unscaledTime() - started;

        // The frame the page comes in.
        EXPECT_EQ(counterText(kCompleteScore), "0");
        EXPECT_EQ(counterText(kCompleteCoins), "0");
        EXPECT_EQ(counterText(kCompleteTime), "0 Sec");

        advanceSeconds(kCountersDone);
        EXPECT_EQ(counterText(kCompleteScore), std::to_string(GM::Score));
        EXPECT_EQ(counterText(kCompleteCoins), std::to_string(GM::coinsCollected));
        const int seconds = clockSeconds(clockText());
        EXPECT_EQ(counterText(kCompleteTime), std::to_string(seconds) + " Sec")
            << "the time the clock showed";
        EXPECT_GT(seconds, 0);
        EXPECT_LE(seconds, played) << "no more than this level took";

        if (level == 1) {
            ASSERT_TRUE(tapWhenReady("NextBtn"));
        }
    }
}

TEST_F(ResultCounters, ASecondFailPageInTheSameSceneStartsFromZero) {
    loadScene("MainGame_New");
    ASSERT_TRUE(waitForPlay());
    playLevelScript("winScript");
    ASSERT_TRUE(advanceUntil([] { return pageShown(game::GameManager::kLevelCompletePage); }, 30));
    ASSERT_TRUE(tapWhenReady("NextBtn"));
    ASSERT_TRUE(waitForPlay());
    advanceSeconds(3);
    // The pre-fail panel's "No, thanks" leads to the fail page; a continue goes back to play.
    ASSERT_TRUE(runCommand("ExitGame"));
    ASSERT_TRUE(advanceUntil([] { return pageShown(1); }, 5));
    advanceSeconds(kCountersDone);
    ASSERT_EQ(counterText(kFailScore), std::to_string(GM::Score)) << "the first fail page counted";
    ASSERT_NE(GM::Score, 0);

    ASSERT_TRUE(runCommand("ContinueGame"));
    ASSERT_TRUE(advanceUntil([] { return pageShown(0) && !pageShown(1); }, 5));
    advanceSeconds(1);
    ASSERT_TRUE(runCommand("ExitGame"));
    ASSERT_TRUE(advanceUntil([] { return pageShown(1); }, 5));
    EXPECT_EQ(counterText(kFailScore), "0");
    EXPECT_EQ(counterText(kFailCoins), "0");
    EXPECT_EQ(counterText(kFailTime), "0 Sec");
    advanceSeconds(kCountersDone);
    EXPECT_EQ(counterText(kFailScore), std::to_string(GM::Score));
    EXPECT_EQ(counterText(kFailCoins), std::to_string(GM::coinsCollected));
    EXPECT_EQ(counterText(kFailTime), std::to_string(game::TimerStatics::TimeSpent()) + " Sec");
}

}  // namespace
