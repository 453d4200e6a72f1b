// The fish collection page drawn headless by the game itself, in both scenes that carry it.
#include <gtest/gtest.h>

#include "support/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

// Runs the pinfish program once per scene as its own process, has it save a picture of the fish
// page, and judges that picture by its size, its number of distinct colours and the share of two
// marker colours.
TEST(FishCollectionScreenshotTest, ThePageDrawsTheFirstFishInBothScenesAndTheStoreButtonOnlyInTheMenu) {
    constexpr std::uint32_t kBelly = 0xffe3a8;        // the first fish's belly, in the preview and tile 0
    constexpr std::uint32_t kStoreButton = 0x43a047;  // the store icon's disc
    struct Case {
        std::string scene;
        int page;
        bool storeButton;
    };
    const Case cases[] = {{"Menu", 5, true}, {"MainGame_New", 3, false}};
    // The process id keeps test runs that overlap from sharing a directory.
    const fs::path dir = fs::temp_directory_path() / ("pinfish-fish-page-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " page " + std::to_string(c.page));
        const fs::path shot = dir / (c.scene + ".png");
        // Each scene gets its own data directory, so saves from the first run cannot reach the
        // second.
        const auto run = testing_support::runTool(
            "pinfish", {"--headless", "--scene", c.scene, "--page", std::to_string(c.page), "--seconds",
                        "1.1", "--seed", "3", "--screenshot", "1:" + shot.string(), "--data-dir",
                        (dir / c.scene).string(), "--log-level", "error"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto picture = testing_support::Picture::load(shot);
        ASSERT_EQ(picture.w, 1080);
        ASSERT_EQ(picture.h, 1920);
        const std::unordered_set<std::uint32_t> colours(picture.rgb.begin(), picture.rgb.end());
        EXPECT_GT(colours.size(), 300u) << "a drawn page has sprites, text and edges";
        EXPECT_GT(picture.shareOf(kBelly), 0.005) << "the first fish is previewed and on its tile";
        // Compares the finding with the expectation in both directions, so the level scene fails
        // if the button does appear.
        EXPECT_EQ(picture.shareOf(kStoreButton) > 0.003, c.storeButton);
    }
    // Not reached after a failed ASSERT, so the pictures then stay on disk.
    fs::remove_all(dir);
}

}  // namespace
