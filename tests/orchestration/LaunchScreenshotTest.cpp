// The launch scene drawn headless: the splash movie fills the screen, then the loading overlay.
#include <gtest/gtest.h>

#include "support/DisplaySceneFixture.h"

namespace {

using testing_support::Picture;

class LaunchScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    LaunchScreenshot() : DisplaySceneFixture("Launch") {}
};

TEST_F(LaunchScreenshot, TheSplashMovieCoversTheScreenThenTheLoadingOverlayShows) {
    frames(30);
    const Picture::Mean movie = shoot("launch-movie").mean();
    // The clip is a blue sea behind the title; the overlay under it is a dark navy shade.
    EXPECT_GT(movie.b, 120) << "the movie is drawn over the whole screen";
    EXPECT_GT(movie.b, movie.r + 60);

    frames(150);  // 3 s: the two-second movie has ended, the launch still waits for the menu scene
    const Picture::Mean overlay = shoot("launch-overlay").mean();
    EXPECT_LT(overlay.b, 80) << "the dark loading overlay";
    EXPECT_LT(overlay.b, movie.b - 50);
}

}  // namespace
