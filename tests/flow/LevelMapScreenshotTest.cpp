// The level map drawn headless by the game binary: not blank, the first level open in the middle
// with its ring, the second one locked beside it.
#include <gtest/gtest.h>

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

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB per pixel
    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
};

Picture load(const fs::path& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.rgb.push_back(std::uint32_t(row[4 * x]) << 16 | std::uint32_t(row[4 * x + 1]) << 8 |
                            row[4 * x + 2]);
    }
    SDL_FreeSurface(s);
    return p;
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
    return true;
}

// Pixels of about this colour inside a box given in canvas pixels (1080 x 1920).
int countIn(const Picture& p, std::uint32_t colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0 * p.h / 1920; y < y1 * p.h / 1920; ++y)
        for (int x = x0 * p.w / 1080; x < x1 * p.w / 1080; ++x) n += near(p.at(x, y), colour, 24);
    return n;
}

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
    const Picture p = load(shot);
    fs::remove_all(dir);
    ASSERT_GT(p.w, 0) << "no picture";

    std::set<std::uint32_t> colours(p.rgb.begin(), p.rgb.end());
    EXPECT_GT(colours.size(), 200u) << "a drawn page has sprites, text and edges";

    constexpr std::uint32_t kRing = 0xffd54f, kLock = 0x8a99a8;
    // Level 1's button is centred at canvas (540, 900), level 2's at (924, 900).
    EXPECT_GT(countIn(p, kRing, 340, 700, 740, 1100), 200) << "level 1 open, in the middle";
    EXPECT_EQ(countIn(p, kLock, 420, 780, 660, 1020), 0) << "no padlock on level 1";
    EXPECT_GT(countIn(p, kLock, 820, 780, 1030, 1020), 100) << "level 2 locked beside it";
    EXPECT_EQ(countIn(p, kRing, 760, 700, 1080, 1100), 0) << "no ring on a locked level";
}

}  // namespace
}  // namespace flow_test
