// The level map drawn headless by the game binary: not blank, the first level open in the middle
// with its ring, the second one locked beside it.
#include <gtest/gtest.h>

#include "support/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/ToolRun.h"

namespace flow_test {
namespace {

namespace fs = std::filesystem;
using testing_support::Picture;

TEST(LevelMapScreenshotTest, AFirstLaunchShowsLevelOneOpenInTheMiddleAndLevelTwoLocked) {
    const fs::path dir = fs::temp_directory_path() / ("pinfish-flow-map-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "map.png";
    // The strip slides 1 s after the map starts.
    auto run = testing_support::runTool(
        "pinfish", {"--headless", "--data-dir", dir.string(), "--scene", "Menu", "--page", "4", "--seconds",
                    "1.6", "--screenshot", "1.5:" + shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture p = Picture::load(shot);
    fs::remove_all(dir);
    ASSERT_GT(p.w, 0) << "no picture";

    std::set<std::uint32_t> colours(p.rgb.begin(), p.rgb.end());
    EXPECT_GT(colours.size(), 200u) << "a drawn page has sprites, text and edges";

    constexpr std::uint32_t kRing = 0xffd54f, kLock = 0x8a99a8;
    // Level 1's button is centred at canvas (540, 900), level 2's at (924, 900).
    EXPECT_GT(p.countIn(kRing, 340, 700, 740, 1100), 200) << "level 1 open, in the middle";
    EXPECT_EQ(p.countIn(kLock, 420, 780, 660, 1020), 0) << "no padlock on level 1";
    EXPECT_GT(p.countIn(kLock, 820, 780, 1030, 1020), 100) << "level 2 locked beside it";
    EXPECT_EQ(p.countIn(kRing, 760, 700, 1080, 1100), 0) << "no ring on a locked level";
}

}  // namespace
}  // namespace flow_test
