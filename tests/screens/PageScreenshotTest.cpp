// Each page of the menu and level screens drawn headless through `pinfish --page`: the picture is
// not blank, shows the page's panel, and differs from every other page of its scene.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB per pixel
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
    p.rgb.reserve(std::size_t(p.w) * std::size_t(p.h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* px = row + 4 * x;
            p.rgb.push_back(std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2]);
        }
    }
    SDL_FreeSurface(s);
    return p;
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
    return true;
}

double shareOf(const Picture& p, std::uint32_t colour) {
    std::size_t n = 0;
    for (std::uint32_t c : p.rgb) n += near(c, colour, 6);
    return double(n) / double(p.rgb.size());
}

double differingShare(const Picture& a, const Picture& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) n += !near(a.rgb[i], b.rgb[i], 16);
    return double(n) / double(a.rgb.size());
}

struct Shot {
    std::string scene;
    int page;
    std::string what;
    std::uint32_t panel;  // a colour the page's own panel fills a good part of the screen with; 0: none
};

class PageScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pinfish-pages-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each page 1 s after the scene opens on it (every tween-in has settled), three runs at a time.
    std::vector<Picture> shootAll(const std::vector<Shot>& shots) {
        std::vector<testing_support::ToolRun> runs(shots.size());
        std::atomic<std::size_t> next = 0;
        auto work = [&] {
            for (std::size_t i; (i = next++) < shots.size();) {
                const Shot& s = shots[i];
                const std::string name = s.scene + "-" + std::to_string(s.page);
                runs[i] = testing_support::runTool(
                    "pinfish",
                    {"--headless", "--scene", s.scene, "--page", std::to_string(s.page), "--seconds", "1.1",
                     "--seed", "3", "--screenshot", "1:" + (dir / (name + ".png")).string(), "--data-dir",
                     (dir / name).string(), "--log-level", "error"});
            }
        };
        std::vector<std::thread> workers;
        for (int i = 0; i < 3; ++i) workers.emplace_back(work);
        for (auto& w : workers) w.join();
        std::vector<Picture> pictures;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(runs[i].exitCode, 0)
                << shots[i].scene << " page " << shots[i].page << ": " << runs[i].err;
            pictures.push_back(load(dir / (shots[i].scene + "-" + std::to_string(shots[i].page) + ".png")));
        }
        return pictures;
    }

    fs::path dir;
};

TEST_F(PageScreenshotTest, EveryPageDrawsItselfAndNoTwoPagesLookAlike) {
    constexpr std::uint32_t kPanel = 0xbfe9fb;  // the light inside of the page panels
    constexpr std::uint32_t kTile = 0xfff8e1;   // the store's offer tiles
    const std::vector<Shot> shots = {
        {"Menu", 0, "main menu", 0},          {"Menu", 1, "how to play", kPanel},
        {"Menu", 2, "about", kPanel},         {"Menu", 3, "settings", kPanel},
        {"Menu", 6, "store", kTile},          {"MainGame_New", 0, "in-level display", 0},
        {"MainGame_New", 4, "pause", kPanel},
    };
    std::vector<Picture> pictures = shootAll(shots);
    std::map<std::string, std::vector<std::pair<std::string, Picture>>> byScene;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        SCOPED_TRACE(s.scene + " page " + std::to_string(s.page) + " (" + s.what + ")");
        Picture& p = pictures[i];
        ASSERT_EQ(p.w, 1080);
        ASSERT_EQ(p.h, 1920);

        std::unordered_map<std::uint32_t, std::size_t> counts;
        for (std::uint32_t c : p.rgb) ++counts[c];
        std::size_t top = 0;
        for (const auto& [colour, n] : counts) top = std::max(top, n);
        EXPECT_GT(counts.size(), 300u) << "a drawn page has sprites, text and edges";
        EXPECT_LT(double(top) / double(p.rgb.size()), 0.8) << "no single colour covers the screen";
        if (s.panel) {
            EXPECT_GT(shareOf(p, s.panel), 0.08) << "the page's own panel is on screen";
        }
        byScene[s.scene].emplace_back(s.what, std::move(p));
    }
    for (const auto& [scene, pictures] : byScene)
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (std::size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_GT(differingShare(pictures[i].second, pictures[j].second), 0.05)
                    << scene << ": " << pictures[i].first << " and " << pictures[j].first << " look the same";
}

}  // namespace
