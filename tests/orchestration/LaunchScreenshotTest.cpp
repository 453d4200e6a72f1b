// The launch scene drawn headless: the splash movie fills the screen, then the loading screen.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/DisplaySceneFixture.h"

namespace {

using testing_support::Picture;

class LaunchScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    LaunchScreenshot() : DisplaySceneFixture("Launch") {}
    // A later launch: consent was given, so no welcome page comes over the wait.
    void relaunchWithConsent() {
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
        restart();
    }
};

TEST_F(LaunchScreenshot, TheSplashMovieCoversTheScreen) {
    frames(30);
    const Picture::Mean movie = shoot("launch-movie").mean();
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
    const Picture start = shoot("launch-splash-start");
    frames(84);  // 1.5 s
    const Picture settled = shoot("launch-splash-settled");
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
    const Picture waiting = shoot("launch-wait");
    for (int i = 0; i < 10 * 60 && runtime->scenes().activeScene().name != "Loading"; ++i) frames(1);
    ASSERT_EQ(runtime->scenes().activeScene().name, "Loading");
    frames(60);
    const Picture loading = shoot("launch-loading");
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
