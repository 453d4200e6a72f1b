// The game binary, headless, plays levels 1 to 3 from an input script: the right pins, then next.
#include <gtest/gtest.h>

#include <numeric>

#include "FlowTestSupport.h"
#include "state/SavedKeys.h"

namespace flow_test {
namespace {

constexpr int kLevels = 3;
// After the complete page shows: the coins reach the wallet at 4.5 s; the player taps next after.
constexpr double kReadScores = 5.0;

class ScriptedRunTest : public FlowSceneTest {};

TEST_F(ScriptedRunTest, PlaysLevelsOneToThreeAndSavesProgressAndCoins) {
    // Plan in process: each level's pins on the canvas and when its complete page shows.
    loadScene("MainGame_New");
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(recordWinCurrentLevel());
        advanceSeconds(kReadScores);
        ASSERT_TRUE(recordTap("NextBtn"));
    }

    Replay replay("flow-run");
    ASSERT_TRUE(replay.run("MainGame_New", recordedScript, engine().clock().unscaledTime() + 1.0))
        << replay.error;
    EXPECT_EQ(replay.savedInt(game::SavedKeys::challengesDone.name), kLevels + 1) << recordedScript;

    // Every credit of the run, as the wallet logs it; the saved coins are their sum.
    const auto credits = replay.credits();
    EXPECT_EQ(int(credits.size()), kLevels);
    for (int coins : credits) {
        // A level's coins are its score (50-99) times 1.5.
        EXPECT_GE(coins, 75);
        EXPECT_LE(coins, 149);
    }
    EXPECT_EQ(replay.savedInt(game::SavedKeys::totalCoins.name, -1),
              std::accumulate(credits.begin(), credits.end(), 0));
}

}  // namespace
}  // namespace flow_test
