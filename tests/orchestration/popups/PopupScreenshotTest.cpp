// The popups drawn headless over the launch scene: the welcome page and the rate prompt show their
// panels with readable text and buttons, not a blank screen; a toast shows and goes.
#include <gtest/gtest.h>
#include <cstdint>

#include "orchestration/AdManager.h"
#include "orchestration/popups/RatePopHandler.h"
#include "orchestration/popups/ToastOverlay.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/DisplaySceneFixture.h"

namespace {

using testing_support::Picture;

class PopupScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    void start() { loadScene("Launch"); }

    static constexpr std::uint32_t kPanel = 0x23467a;
    static constexpr std::uint32_t kGreenButton = 0x2e9e4f;
    static constexpr std::uint32_t kToastBox = 0x141a2c;
    static constexpr std::uint32_t kToastAccent = 0x4fc3f7;
};

TEST_F(PopupScreenshot, TheWelcomePageShowsItsPanelTextAndButtons) {
    start();
    advanceSeconds(2.6);  // past the splash movie and the slide-in
    Picture shot = shoot("popup-welcome");
    ASSERT_FALSE(shot.empty());
    EXPECT_GT(shot.countIn(kPanel, 100, 500, 980, 1400, 10), 100000) << "the panel fills the middle";
    EXPECT_GT(shot.countIn(kGreenButton, 300, 1150, 780, 1300, 10), 20000) << "the accept button";
    EXPECT_GT(shot.coloursAround(540, 520, 300), 3u) << "the title is drawn";
}

TEST_F(PopupScreenshot, TheRatePromptShowsItsStarsAndTheRateButtonForFiveStars) {
    game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
    start();
    game::AdManager::instance()->IsMenuLoaded = true;  // stay on the launch scene
    advanceSeconds(2.3);
    ASSERT_NE(game::RatePopHandler::instance(), nullptr);
    game::RatePopHandler::instance()->Open();
    game::RatePopHandler::instance()->StarClick(5);
    advanceSeconds(0.6);
    Picture shot = shoot("popup-rate");
    ASSERT_FALSE(shot.empty());
    EXPECT_GT(shot.countIn(kPanel, 200, 600, 880, 1300, 10), 60000);
    EXPECT_GT(shot.countIn(kGreenButton, 330, 1090, 750, 1210, 10), 15000) << "the rate button";
    EXPECT_GT(shot.coloursAround(540, 940, 300), 3u) << "the stars are drawn";
}

TEST_F(PopupScreenshot, AToastIsABoxOfReadableTextNearTheBottomThatGoesAgain) {
    game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
    start();
    game::AdManager::instance()->IsMenuLoaded = true;  // stay on the launch scene
    advanceSeconds(2.3);
    Picture before = shoot("popup-no-toast");
    ASSERT_NE(game::ToastOverlay::instance(), nullptr);
    game::ToastOverlay::instance()->show("Video not ready to display");
    advanceSeconds(1);
    Picture shot = shoot("popup-toast");
    ASSERT_FALSE(shot.empty());
    // The box spans 70..1010 x 1515..1725 of the canvas, its accent bar along the top.
    EXPECT_GT(shot.countIn(kToastBox, 80, 1530, 1000, 1715, 16), 60000) << "the dark box";
    EXPECT_GT(shot.countIn(kToastAccent, 80, 1515, 1000, 1525, 24), 5000) << "the accent bar";
    EXPECT_GT(shot.countIn(0xffffff, 200, 1580, 900, 1660, 40), 1500) << "white letters in the box";
    EXPECT_LT(shot.countIn(kToastBox, 80, 100, 1000, 1400, 16), 1000) << "nothing of it elsewhere";
    advanceSeconds(2.5);
    Picture after = shoot("popup-toast-gone");
    EXPECT_LT(after.countIn(kToastAccent, 80, 1515, 1000, 1525, 24), 100) << "faded away";
    EXPECT_LT(after.differingShare(before), 0.02) << "the screen as it was";
}

}  // namespace
