// The launch scene drawn headless: the splash movie fills the screen, then the loading screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "Runtime.h"
#include "Services.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Display.h"
#include "feedback/SoundManager.h"
#include "platform/MemoryStore.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/Picture.h"
#include "support/SkipOutsideCi.h"

namespace {

using testing_support::Picture;

struct MeanColour {
    double r = 0, g = 0, b = 0;
};

class LaunchScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!display.open({.headless = true})) SKIP_OUTSIDE_CI(display.error());
        game::resetStatics();
        game::SoundManager::resetStatics();
        app::RuntimeOptions options;
        options.display = &display;
        options.openAudioDevice = false;
        runtime = std::make_unique<app::Runtime>(options);
        auto error = runtime->scenes().loadSceneNow("Launch");
        ASSERT_FALSE(error) << error->text();
    }
    // A later launch: consent was given, so no welcome page comes over the wait.
    void relaunchWithConsent() {
        runtime.reset();
        game::resetStatics();
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
        app::RuntimeOptions options;
        options.display = &display;
        options.openAudioDevice = false;
        runtime = std::make_unique<app::Runtime>(options);
        auto error = runtime->scenes().loadSceneNow("Launch");
        ASSERT_FALSE(error) << error->text();
    }
    void TearDown() override {
        runtime.reset();
        display.close();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->frame(1.0 / 60.0);
            display.present();
        }
    }
    struct Shot {
        MeanColour mean;
        Picture picture;
    };
    Shot shoot() {
        const auto file = std::filesystem::temp_directory_path() /
                          ("pinfish-launch-" + std::to_string(::getpid()) + ".png");
        MeanColour mean;
        EXPECT_TRUE(display.screenshot(file));
        Picture picture = Picture::load(file);
        SDL_Surface* raw = IMG_Load(file.c_str());
        std::filesystem::remove(file);
        if (!raw) {
            ADD_FAILURE() << "no screenshot";
            return {mean, picture};
        }
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        const double n = double(shot->w) * shot->h;
        for (int y = 0; y < shot->h; ++y) {
            const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
            for (int x = 0; x < shot->w; ++x) {
                mean.r += row[4 * x] / n;
                mean.g += row[4 * x + 1] / n;
                mean.b += row[4 * x + 2] / n;
            }
        }
        SDL_FreeSurface(shot);
        return {mean, std::move(picture)};
    }

    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
    engine::Display display;
    std::unique_ptr<app::Runtime> runtime;
};

TEST_F(LaunchScreenshot, TheSplashMovieCoversTheScreen) {
    frames(30);
    const MeanColour movie = shoot().mean;
    // The clip is a deep blue sea behind the title and the fish.
    EXPECT_GT(movie.b, 120) << "the movie is drawn over the whole screen";
    EXPECT_GT(movie.b, movie.r + 60);
}

// The splash is the game's own short film: the title ribbon drops in with the name on it while the
// fish swims in to the middle.
TEST_F(LaunchScreenshot, TheSplashShowsTheTitleRibbonAndTheFishSwimmingIn) {
    constexpr std::uint32_t kRibbon = 0xec407a;     // sprites/ui/title_ribbon.svg
    constexpr std::uint32_t kFishBelly = 0xffe3a8;  // sprites/fish/body.svg
    frames(6);
    const Picture start = shoot().picture;
    frames(84);  // 1.5 s
    const Picture settled = shoot().picture;
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(settled.empty());
    EXPECT_GT(settled.countIn(kRibbon, 0, 0, 1080, 960, 36), 40000) << "the title ribbon";
    EXPECT_GT(settled.coloursAround(540, 420, 200), 6u) << "the name on the ribbon";
    const int fishThen = start.countIn(kFishBelly, 240, 700, 840, 1300, 36);
    const int fishNow = settled.countIn(kFishBelly, 240, 700, 840, 1300, 36);
    EXPECT_GT(fishNow, 4000) << "the fish in the middle";
    EXPECT_LT(fishThen, fishNow / 4) << "it swims in: not there at the start";
    EXPECT_GT(settled.differingShare(start), 0.05) << "the splash moves";
}

// A launch shows one loading screen: what waits for the menu scene after the splash is the loading
// screen the launch then fills its bar on, not a dark screen of its own before it.
TEST_F(LaunchScreenshot, TheWaitAfterTheSplashLooksLikeTheLoadingScreenThatFollowsIt) {
    relaunchWithConsent();
    frames(180);  // 3 s: the two-second movie has ended, the launch still waits for the menu scene
    ASSERT_EQ(runtime->scenes().activeScene().name, "Launch");
    const Picture waiting = shoot().picture;
    for (int i = 0; i < 10 * 60 && runtime->scenes().activeScene().name != "Loading"; ++i) frames(1);
    ASSERT_EQ(runtime->scenes().activeScene().name, "Loading");
    frames(60);
    const Picture loading = shoot().picture;
    ASSERT_FALSE(waiting.empty());
    ASSERT_FALSE(loading.empty());
    // Above the bar (whose fill and percentage move on) the two screens are one picture.
    int differing = 0, pixels = 0;
    for (int y = 0; y < 1400 * waiting.h / Picture::kCanvasHeight; ++y)
        for (int x = 0; x < waiting.w; ++x, ++pixels)
            differing += !testing_support::nearColour(waiting.at(x, y), loading.at(x, y), 16);
    EXPECT_LT(double(differing) / pixels, 0.02) << "the wait and the loading screen differ";
    EXPECT_GT(waiting.coloursAround(540, 880, 300), 12u) << "the fish and the title are drawn";
}

}  // namespace
