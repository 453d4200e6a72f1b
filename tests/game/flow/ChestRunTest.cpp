// A fresh install, headless, plays levels 1 to 9 by their winning pins: every third complete earns a
// key, the ninth the third, and the level-complete page offers the chest. Three chests are picked,
// the back button returns to the page, and the saved coins and keys are what the picks paid.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "FlowTestSupport.h"
#include "engine/core/Engine.h"
#include "screens/UiHandler.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/Picture.h"

namespace flow_test {
namespace {

constexpr int kLevels = 9;
constexpr double kReadScores = 5.0;  // the level's coins reach the wallet 4.5 s after the page shows
const char* const kPicks[] = {"Chest2", "Chest5", "Chest8"};

class ChestRunTest : public FlowSceneTest {};

// Not one colour over most of the screen: a drawn page, not an empty or failed frame.
void expectDrawn(const std::filesystem::path& file) {
    const auto picture = testing_support::Picture::load(file);
    ASSERT_FALSE(picture.empty()) << file;
    const std::uint32_t corner = picture.at(0, 0);
    EXPECT_LT(picture.shareOf(corner), 0.8) << file << " is one colour";
    EXPECT_GT(picture.coloursAround(540, 960, 400), 12u) << file << " has no art in the middle";
}

TEST_F(ChestRunTest, NineCompletesEarnThreeKeysAndTheChestPagePaysThreePrizes) {
    loadScene("MainGame_New");
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(recordWinCurrentLevel());
        advanceSeconds(kReadScores);
        EXPECT_EQ(game::Prefs::get(game::SavedKeys::keysCollected), level / 3);
        if (level < kLevels) {
            ASSERT_TRUE(recordNextLevel());
        }
    }
    auto* ui = game::UiHandler::instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->complete.chestBtn && ui->complete.chestBtn->activeInHierarchy())
        << "three keys show the chest button";
    ASSERT_TRUE(recordLeaveFishUnlock());
    advanceSeconds(0.5);
    const double completePageShot = engine().clock().unscaledTime();
    ASSERT_TRUE(recordTapWhenReady(ui->complete.chestBtn->name()));
    for (const char* chest : kPicks) ASSERT_TRUE(recordTapWhenReady(chest)) << chest;
    advanceSeconds(2.5);  // the last prize is credited 2 s after its pick
    const double chestPageShot = engine().clock().unscaledTime();
    ASSERT_TRUE(recordTapWhenReady("ChestBackBtn"));
    advanceSeconds(3.0);
    ASSERT_EQ(ui->pageSwitch.currentPageIndex, 2) << "back leads to the level-complete page";

    // The same run by the game binary from a fresh install.
    Replay replay("chest-run");
    const auto completeFile = replay.dataDir / "complete.png";
    const auto chestFile = replay.dataDir / "chest.png";
    ASSERT_TRUE(replay.run("MainGame_New", recordedScript, engine().clock().unscaledTime() + 0.5,
                           {"--screenshot", std::to_string(completePageShot) + ":" + completeFile.string(),
                            "--screenshot", std::to_string(chestPageShot) + ":" + chestFile.string()}))
        << replay.error;

    // Nine level credits (75-149 each), then three chest prizes (10 x 10..49 each).
    const auto credits = replay.credits();
    ASSERT_EQ(int(credits.size()), kLevels + 3) << replay.log;
    for (int i = 0; i < kLevels; ++i) {
        EXPECT_GE(credits[std::size_t(i)], 75) << i;
        EXPECT_LE(credits[std::size_t(i)], 149) << i;
    }
    for (int i = kLevels; i < kLevels + 3; ++i) {
        EXPECT_EQ(credits[std::size_t(i)] % 10, 0) << credits[std::size_t(i)];
        EXPECT_GE(credits[std::size_t(i)], 100);
        EXPECT_LE(credits[std::size_t(i)], 490);
    }
    EXPECT_EQ(replay.savedInt(game::SavedKeys::totalCoins.name, -1),
              std::accumulate(credits.begin(), credits.end(), 0));
    EXPECT_EQ(replay.savedInt(game::SavedKeys::keysCollected.name, -1), 0) << "the three keys are spent";
    // Level 9 is won (the run stops on its complete page): as far as the same run got in process.
    EXPECT_GE(replay.savedInt(game::SavedKeys::challengesDone.name), kLevels);
    EXPECT_EQ(replay.savedInt(game::SavedKeys::challengesDone.name),
              game::Prefs::get(game::SavedKeys::challengesDone));

    expectDrawn(completeFile);
    expectDrawn(chestFile);
    const auto complete = testing_support::Picture::load(completeFile);
    const auto chests = testing_support::Picture::load(chestFile);
    if (!complete.empty() && !chests.empty()) {
        EXPECT_GT(chests.differingShare(complete), 0.2) << "the chest page is not the level-complete page";
    }
}

}  // namespace
}  // namespace flow_test
