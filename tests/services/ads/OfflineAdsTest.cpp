// The desktop test networks without a network: nothing fills, as with a real network, and the game
// carries on without the ad; once the network is back the next preload fills again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/CommandBinding.h"
#include "engine/ui/UiSystem.h"
#include "platform/LogText.h"
#include "platform/desktop/LocalTestAdNetwork.h"
#include "support/AdJourney.h"
#include "support/LogLines.h"
#include "support/ToolRun.h"

namespace {

constexpr int kPreFailPage = 8;
const std::string kNoFillOffline =
    platform::LogText::adFailedToLoad + std::string(platform::LocalTestAdNetwork::kNetworkError);

// Whether a rewarded video filled: its load line, "ads NETWORK: rewarded video ID loaded".
bool rewardedVideoLoaded(const std::string& log) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find(std::string(": ") + platform::LogText::rewardedVideoAd + " ") != std::string::npos &&
            line.ends_with(platform::LogText::adLoaded))
            return true;
    return false;
}

class OfflineAds : public adtest::AdJourney {
  protected:
    void failOnce() {
        auto* ui = engine::UiSystem::of(engine());
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->commands().run(engine::CommandBinding::parse("ShowFail"), nullptr));
        advanceSeconds(0.4);  // the continue offer comes a moment after the failure
        ASSERT_TRUE(pageShown(kPreFailPage));
    }
};

TEST_F(OfflineAds, NoVideoFillsOfflineAndTheNextPreloadFillsOnceTheNetworkIsBack) {
    testing_support::LogLines log;
    network.setReachable(false);
    launch([](game::AdManagerSettings& s) { s.RotationVideoAdsList = {2}; });
    advanceSeconds(2);
    EXPECT_TRUE(log.contains(kNoFillOffline));
    failOnce();
    ASSERT_TRUE(tapWhenReady("ContinueBtn"));
    step(2);
    EXPECT_FALSE(overlay->isShowing()) << "no video was there to show";
    EXPECT_TRUE(pageShown(kPreFailPage)) << "the game waits on its page";

    // The network comes back; the player gives up and retries, and the level's preload fills.
    network.setReachable(true);
    ASSERT_TRUE(tapWhenReady("NoThanksBtn"));
    ASSERT_TRUE(advanceUntil([&] { return pageShown(game::GameManager::kLevelFailPage); }, 5));
    ASSERT_TRUE(tapWhenReady("RetryBtn"));
    ASSERT_TRUE(advanceUntil([&] { return pageShown(0); }, 5));
    advanceSeconds(2);
    failOnce();
    ASSERT_TRUE(tapWhenReady("ContinueBtn"));
    step(2);
    EXPECT_TRUE(overlay->isShowing()) << "the video filled once the network was back";
}

// The game binary with --offline, from a first launch to the first level: its test networks know
// there is no network.
TEST(OfflineGame, TheTestNetworksOfTheGameFailToLoadOffline) {
    const auto dir = std::filesystem::temp_directory_path() / "pinfish-offline-ads";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "run.txt") << "3 tapobj WelcomeAcceptBtn\n";
    const auto run = testing_support::runTool(
        "pinfish", {"--headless", "--offline", "--seconds", "16", "--log-level", "debug", "--data-dir",
                    dir.string(), "--script", (dir / "run.txt").string()});
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(kNoFillOffline), std::string::npos) << run.err;
    EXPECT_FALSE(rewardedVideoLoaded(run.err)) << "nothing fills offline";
}

}  // namespace
