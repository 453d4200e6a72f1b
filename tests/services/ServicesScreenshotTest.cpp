// The in-game leaderboard page drawn by the real program, headless: opened from the reminders
// page by the leaderboard button (the first tap signs in, the second opens the page).
#include <gtest/gtest.h>

#include "support/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ServicesScreenshotTest, TheLeaderboardPageIsDrawnWithItsPanelAndText) {
    const fs::path dir = fs::temp_directory_path() / ("pinfish-services-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "taps.txt") << "0.3 tapobj LeaderboardBtn\n0.6 tapobj LeaderboardBtn\n";
    const auto before = dir / "before.png";
    const auto after = dir / "after.png";
    const auto run = testing_support::runTool(
        "pinfish", {"--headless", "--scene", "PushController", "--seconds", "1.2", "--seed", "3", "--script",
                    (dir / "taps.txt").string(), "--screenshot", "0.2:" + before.string(), "--screenshot",
                    "1.0:" + after.string(), "--data-dir", (dir / "data").string(), "--log-level", "error"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto page = testing_support::Picture::load(after);
    ASSERT_EQ(page.w, 1080);
    ASSERT_EQ(page.h, 1920);
    const auto menu = testing_support::Picture::load(before);
    ASSERT_EQ(menu.rgb.size(), page.rgb.size());

    // The page's panel fills much of the screen, it was not there before, and text is drawn on it.
    constexpr std::uint32_t kPanel = 0x1d3b66;
    EXPECT_GT(page.shareOf(kPanel), 0.4);
    EXPECT_LT(menu.shareOf(kPanel), 0.05);
    std::set<std::uint32_t> colours(page.rgb.begin(), page.rgb.end());
    EXPECT_GT(colours.size(), 20u) << "a page of flat colour only: no text drawn";
    fs::remove_all(dir);
}

}  // namespace
