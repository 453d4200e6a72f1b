// The fish collection page drawn headless by the game itself, in both scenes that carry it.
#include <gtest/gtest.h>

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

// 0xRRGGBB per pixel; empty when the file cannot be read.
std::vector<std::uint32_t> loadPixels(const fs::path& file, int& w, int& h) {
    // On failure w and h stay as the caller set them, so a caller that starts them at 0 sees the
    // failure in its size check.
    std::vector<std::uint32_t> out;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return out;
    // RGBA32 names the byte order in memory, on machines of either endianness, so bytes 0, 1 and 2
    // of a pixel are red, green and blue whatever format the file had.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    w = s->w;
    h = s->h;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch and not by 4 * w, as a surface may pad its rows.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* px = row + 4 * x;
            out.push_back(std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2]);
        }
    }
    SDL_FreeSurface(s);
    return out;
}

// The part of the pixels, 0 to 1, whose three channels each lie within 6 of the colour: for
// 0xffe3a8 that takes in 0xf9dda2 but not 0xf8dda2. No pixels give 0 and not a division by zero.
double shareOf(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
    std::size_t n = 0;
    for (std::uint32_t c : pixels) {
        bool near = true;
        for (int shift : {16, 8, 0})
            near = near && std::abs(int((c >> shift) & 0xff) - int((colour >> shift) & 0xff)) <= 6;
        n += near;
    }
    return pixels.empty() ? 0 : double(n) / double(pixels.size());
}

TEST(FishCollectionScreenshotTest, ThePageDrawsTheFirstFishInBothScenesAndTheStoreButtonOnlyInTheMenu) {
    constexpr std::uint32_t kBelly = 0xffe3a8;        // the first fish's belly, in the preview and tile 0
    constexpr std::uint32_t kStoreButton = 0x43a047;  // the store icon's disc
    struct Case {
        std::string scene;
        int page;
        bool storeButton;
    };
    const Case cases[] = {{"Menu", 5, true}, {"MainGame_New", 3, false}};
    // The process id keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("pinfish-fish-page-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " page " + std::to_string(c.page));
        const fs::path shot = dir / (c.scene + ".png");
        // The run lasts 1.1 s so that it gets past the screenshot at 1 s. Each scene has its own
        // data directory, so nothing saved by the first run reaches the second.
        const auto run = testing_support::runTool(
            "pinfish", {"--headless", "--scene", c.scene, "--page", std::to_string(c.page), "--seconds",
                        "1.1", "--seed", "3", "--screenshot", "1:" + shot.string(), "--data-dir",
                        (dir / c.scene).string(), "--log-level", "error"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        int w = 0, h = 0;
        const auto pixels = loadPixels(shot, w, h);
        ASSERT_EQ(w, 1080);
        ASSERT_EQ(h, 1920);
        const std::unordered_set<std::uint32_t> colours(pixels.begin(), pixels.end());
        EXPECT_GT(colours.size(), 300u) << "a drawn page has sprites, text and edges";
        // 0.005 of 1080 x 1920 is 10368 pixels.
        EXPECT_GT(shareOf(pixels, kBelly), 0.005) << "the first fish is previewed and on its tile";
        // Comparing with the flag checks both ways: over 6220 pixels of the disc's colour in the
        // menu, and no more than that in the other scene.
        EXPECT_EQ(shareOf(pixels, kStoreButton) > 0.003, c.storeButton);
    }
    fs::remove_all(dir);
}

}  // namespace
