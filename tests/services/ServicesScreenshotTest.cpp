// The in-game leaderboard page drawn by the real program, headless: opened from the reminders
// page by the leaderboard button (the first tap signs in, the second opens the page).
#include <gtest/gtest.h>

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

// 0xRRGGBB per pixel; empty when the file cannot be read.
std::vector<std::uint32_t> pixels(const fs::path& file, int& w, int& h) {
    std::vector<std::uint32_t> out;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    w = s->w;
    h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            out.push_back(std::uint32_t(row[4 * x]) << 16 | std::uint32_t(row[4 * x + 1]) << 8 |
                          row[4 * x + 2]);
    }
    SDL_FreeSurface(s);
    return out;
}

double shareNear(const std::vector<std::uint32_t>& p, std::uint32_t colour) {
    std::size_t n = 0;
    for (std::uint32_t c : p) {
        bool near = true;
        for (int shift : {16, 8, 0})
            near = near && std::abs(int((c >> shift) & 0xff) - int((colour >> shift) & 0xff)) <= 6;
        n += near;
    }
    return p.empty() ? 0 : double(n) / double(p.size());
}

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

    int w = 0, h = 0;
    const auto page = pixels(after, w, h);
    ASSERT_EQ(w, 1080);
    ASSERT_EQ(h, 1920);
    int bw = 0, bh = 0;
    const auto menu = pixels(before, bw, bh);
    ASSERT_EQ(menu.size(), page.size());

    // The page's panel fills much of the screen, it was not there before, and text is drawn on it.
    constexpr std::uint32_t kPanel = 0x1d3b66;
    EXPECT_GT(shareNear(page, kPanel), 0.4);
    EXPECT_LT(shareNear(menu, kPanel), 0.05);
    std::set<std::uint32_t> colours(page.begin(), page.end());
    EXPECT_GT(colours.size(), 20u) << "a page of flat colour only: no text drawn";
    fs::remove_all(dir);
}

}  // namespace
