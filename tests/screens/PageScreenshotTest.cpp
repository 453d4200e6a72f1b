// Each page of the menu and level screens drawn headless through `pinfish --page`: the picture is
// not blank, shows the page's panel, and differs from every other page of its scene.
#include <gtest/gtest.h>

#include "support/Picture.h"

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
using testing_support::Picture;

// One page to draw: `scene` and `page` go to the tool and name the picture file, `what` is a label
// for failure messages.
struct Shot {
    std::string scene;
    int page;
    std::string what;
    std::uint32_t panel;  // a colour the page's own panel fills a good part of the screen with; 0: none
};

// Gives each test its own folder for pictures and tool data, with the process id in its name so
// that test processes running side by side do not share files.
class PageScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pinfish-pages-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each page 1 s after the scene opens on it (every tween-in has settled), three runs at a time.
    std::vector<Picture> shootAll(const std::vector<Shot>& shots) {
        // Sized once up front, so each worker writes to its own slot and needs no lock.
        std::vector<testing_support::ToolRun> runs(shots.size());
        std::atomic<std::size_t> next = 0;
        auto work = [&] {
            // Taking the index and raising the counter is one atomic step, so no shot runs twice.
            // With 7 shots the workers start on 0, 1 and 2, whoever finishes first takes 3, and a
            // worker that draws 7 or more stops.
            for (std::size_t i; (i = next++) < shots.size();) {
                const Shot& s = shots[i];
                const std::string name = s.scene + "-" + std::to_string(s.page);
                // A data folder per run keeps saved state from passing between runs, and the fixed
                // seed makes them repeatable. The run lasts 1.1 s so that the picture due at 1 s
                // is taken before the exit.
                runs[i] = testing_support::runTool(
                    "pinfish",
                    {"--headless", "--scene", s.scene, "--page", std::to_string(s.page), "--seconds", "1.1",
                     "--seed", "3", "--screenshot", "1:" + (dir / (name + ".png")).string(), "--data-dir",
                     (dir / name).string(), "--log-level", "error"});
            }
        };
        std::vector<std::thread> workers;
        for (int i = 0; i < 3; ++i) workers.emplace_back(work);
        // All runs must have ended before their results and pictures are read.
        for (auto& w : workers) w.join();
        std::vector<Picture> pictures;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile
            // in a function that returns one.
            EXPECT_EQ(runs[i].exitCode, 0)
                << shots[i].scene << " page " << shots[i].page << ": " << runs[i].err;
            pictures.push_back(
                Picture::load(dir / (shots[i].scene + "-" + std::to_string(shots[i].page) + ".png")));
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

        // Counts pixels per colour: the number of entries shows how varied the picture is, and the
        // largest count how much of it one colour fills.
        std::unordered_map<std::uint32_t, std::size_t> counts;
        for (std::uint32_t c : p.rgb) ++counts[c];
        std::size_t top = 0;
        for (const auto& [colour, n] : counts) top = std::max(top, n);
        EXPECT_GT(counts.size(), 300u) << "a drawn page has sprites, text and edges";
        EXPECT_LT(double(top) / double(p.rgb.size()), 0.8) << "no single colour covers the screen";
        if (s.panel) {
            EXPECT_GT(p.shareOf(s.panel), 0.08) << "the page's own panel is on screen";
        }
        // Moves the picture out, so this has to stay the last use of `p`.
        byScene[s.scene].emplace_back(s.what, std::move(p));
    }
    // Pairs are compared within a scene: five menu pages give 10 pairs, two level pages give one.
    for (const auto& [scene, taken] : byScene)
        for (std::size_t i = 0; i < taken.size(); ++i)
            for (std::size_t j = i + 1; j < taken.size(); ++j)
                EXPECT_GT(taken[i].second.differingShare(taken[j].second), 0.05)
                    << scene << ": " << taken[i].first << " and " << taken[j].first << " look the same";
}

}  // namespace
