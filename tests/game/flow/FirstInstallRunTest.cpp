// A first install played end to end, headless, as a player would: the launch with its splash and
// welcome page, the menu, the level map, levels 1 to 12 won by their winning pins (a key every
// third level, the chest page after the ninth, the boss cycle, new fish, the bonus level after 10),
// a fish bought once the coins suffice, leaving by the exit popup; then a second launch with the
// daily reward. The saved progress, keys and coins are checked at the end.
#include <gtest/gtest.h>

#include <numeric>

#include "FlowTestSupport.h"
#include "Services.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "levelplay/FishesHandler.h"
#include "orchestration/AdManager.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/FakePhoneBridge.h"
#include "platform/LogText.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/LogLines.h"
#include "wallet/StoreManager.h"

namespace flow_test {
namespace {

namespace keys = game::SavedKeys;
using GM = game::LevelPlayState;

constexpr int kLevels = 12;
constexpr double kReadScores = 5.0;
constexpr int kFishOnePrice = 2000;

// The sum of every wallet credit in the log.
int creditsIn(const testing_support::LogLines& log) {
    int sum = 0;
    for (const auto& line : log.lines)
        if (line.starts_with(game::LogText::addCoins))
            sum += std::stoi(line.substr(std::string_view(game::LogText::addCoins).size()));
    return sum;
}

// Offline, as a first launch without a connection: the embedded configuration, no ads.
class FirstInstallRun : public FlowSceneTest {
  protected:
    void launch() {
        FlowSceneTest::launch();
        step();
    }
    bool waitForScene(const std::string& name, double seconds = 20) {
        return advanceUntil([&] { return activeScene() == name; }, seconds);
    }

    // Into the fish collection from the level's own fish button; the new fish plays.
    void buyFishOne() {
        advanceSeconds(1.2);
        ASSERT_TRUE(recordTapWhenReady("FishBtn"));
        ASSERT_TRUE(recordTapWhenReady("FishTile1"));
        const int before = game::StoreManager::GetCoins();
        ASSERT_TRUE(recordTapWhenReady("FishBuyBtn"));
        advanceSeconds(0.5);
        EXPECT_EQ(game::StoreManager::GetCoins(), before - kFishOnePrice);
        EXPECT_TRUE(game::Prefs::get(keys::vehicleBought, 2).at(1));
        ASSERT_TRUE(recordTapWhenReady("FishBackBtn"));
        EXPECT_EQ(game::FishesHandler::selectedFish, 1) << "the bought fish plays";
    }
    // The third key: the chest page from the level-complete page, three picks, back.
    void openTheChests(game::UiHandler& ui) {
        ASSERT_TRUE(recordLeaveFishUnlock());
        ASSERT_TRUE(recordTapWhenReady(ui.complete.chestBtn->name()));
        for (const char* chest : {"Chest1", "Chest6", "Chest9"})
            ASSERT_TRUE(recordTapWhenReady(chest)) << chest;
        advanceSeconds(2.5);
        ASSERT_TRUE(recordTapWhenReady("ChestBackBtn"));
        EXPECT_EQ(game::Prefs::get(keys::keysCollected), 0);
    }
    // Launch 2: no welcome page, the daily reward once the game is up; what launch 1 saved stays.
    void launchAgainForTheDailyReward(int coins, int keysHeld) {
        relaunch();
        EXPECT_EQ(game::StoreManager::GetCoins(), coins);
        launch();
        ASSERT_TRUE(waitForScene("MainGame_New")) << "launch 2 goes straight on to the game";
        EXPECT_FALSE(shown("WelcomePage"));
        EXPECT_EQ(game::Prefs::get(keys::challengesDone), kLevels + 1) << "the game opens at level 13";
        ASSERT_TRUE(tapWhenReady("PauseBtn"));
        ASSERT_TRUE(tapWhenReady("MenuBtn"));
        ASSERT_TRUE(waitForScene("Menu"));
        ASSERT_TRUE(advanceUntil([&] { return shown("DailyRewardPopup"); }, 10))
            << "no daily reward on launch 2";
        const int beforeClaim = game::StoreManager::GetCoins();
        ASSERT_TRUE(tapWhenReady("DailyClaimBtn1"));
        advanceSeconds(3);
        EXPECT_GT(game::StoreManager::GetCoins(), beforeClaim) << "the daily reward pays";
        EXPECT_EQ(game::Prefs::get(keys::challengesDone), kLevels + 1);
        EXPECT_EQ(game::Prefs::get(keys::keysCollected), keysHeld);
        EXPECT_TRUE(game::Prefs::get(keys::vehicleBought, 2).at(1));
        EXPECT_EQ(game::FishesHandler::selectedFish, 0) << "a new launch plays fish 0 again";
    }

    platform::FakePhoneBridge bridge;
    platform::FakeNetworkReachability network{false};
    app::InstalledServices services{[this](app::Services& s) {
        s.reachability = &network;
        s.bridge = &bridge;
    }};
};

TEST_F(FirstInstallRun, FromTheWelcomePageThroughTwelveLevelsToTheSecondLaunchsDailyReward) {
    testing_support::LogLines log;
    // Launch 1: the splash, then the welcome page holds the game until the player accepts.
    launch();
    ASSERT_TRUE(advanceUntil([&] { return shown("WelcomePage"); }, 10)) << "no welcome page";
    advanceSeconds(3);  // the splash movie plays over it first
    ASSERT_TRUE(recordTapWhenReady("WelcomeAcceptBtn"));
    // The loading screen opens level 1; its pause page leads to the menu.
    ASSERT_TRUE(waitForScene("MainGame_New")) << "accepting leads on to the game, found " << activeScene();
    ASSERT_TRUE(recordTapWhenReady("PauseBtn"));
    ASSERT_TRUE(recordTapWhenReady("MenuBtn"));
    ASSERT_TRUE(waitForScene("Menu"));

    // The menu, the level map, level 1.
    ASSERT_TRUE(recordTapWhenReady("PlayBtn"));
    ASSERT_TRUE(recordTapWhenReady("Level1"));
    ASSERT_TRUE(waitForScene("MainGame_New"));

    bool chestOpened = false, bonusPlayed = false, fishBought = false;
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(game::Prefs::get(keys::challengesDone), level);
        if (!fishBought && game::StoreManager::GetCoins() >= kFishOnePrice) {
            ASSERT_NO_FATAL_FAILURE(buyFishOne());
            fishBought = true;
        }
        bonusPlayed = bonusPlayed || GM::isBonusLevel;
        ASSERT_TRUE(recordWinCurrentLevel());
        advanceSeconds(kReadScores);
        if (level == 4) {
            EXPECT_EQ(GM::bossLevel, 7) << "the first boss cycle of four levels is done";
        }

        auto* ui = game::UiHandler::instance();
        ASSERT_NE(ui, nullptr);
        if (game::Prefs::get(keys::keysCollected) == 3) {
            ASSERT_NO_FATAL_FAILURE(openTheChests(*ui));
            chestOpened = true;
        }
        if (level < kLevels) {
            ASSERT_TRUE(recordNextLevel());
        }
    }
    EXPECT_TRUE(chestOpened);
    EXPECT_TRUE(bonusPlayed) << "the level after 10 is a bonus level with a countdown";
    EXPECT_TRUE(fishBought) << "the coins of twelve levels and a chest buy fish 1";
    EXPECT_EQ(game::Prefs::get(keys::challengesDone), kLevels + 1);

    // Quit through the exit popup.
    advanceSeconds(1);
    recordBackKey();
    advanceSeconds(1.2);
    ASSERT_TRUE(recordTapWhenReady("ExitYesBtn"));
    EXPECT_EQ(bridge.count("leaveGame()"), 1);
    const int coins = game::StoreManager::GetCoins();
    EXPECT_EQ(coins, creditsIn(log) - kFishOnePrice) << "every credit saved, the fish paid once";
    const int keysHeld = game::Prefs::get(keys::keysCollected);

    // The same first launch by the game binary from its input script, on a new data folder.
    Replay replay("first-install");
    ASSERT_TRUE(replay.run("Launch", recordedScript, engine().clock().unscaledTime() + 5, {"--offline"}))
        << replay.error;
    EXPECT_TRUE(replay.log.find(platform::LogText::leavingTheGame) != std::string::npos)
        << "the exit popup's yes quits";
    EXPECT_EQ(replay.savedInt(keys::challengesDone.name), kLevels + 1) << recordedScript;
    EXPECT_EQ(replay.savedInt(keys::keysCollected.name, -1), keysHeld);
    const auto binaryCredits = replay.credits();
    EXPECT_EQ(replay.savedInt(keys::totalCoins.name, -1),
              std::accumulate(binaryCredits.begin(), binaryCredits.end(), 0) - kFishOnePrice);

    ASSERT_NO_FATAL_FAILURE(launchAgainForTheDailyReward(coins, keysHeld));
}

}  // namespace
}  // namespace flow_test
