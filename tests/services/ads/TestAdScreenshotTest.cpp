// The test ads drawn headless over a real scene: the screenshot shows the ad, not the menu, with its
// network name, advert panel and close button or countdown.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/UiSystem.h"
#include "services/TestAdOverlay.h"
#include "support/DisplaySceneFixture.h"
#include "support/LogLines.h"

namespace {

using testing_support::Picture;

class TestAdScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    TestAdScreenshot() : DisplaySceneFixture("Menu") {}
    void SetUp() override {
        DisplaySceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        overlay = game::TestAdOverlay::create(runtime->engine().world());
    }
    testing_support::LogLines quiet;
    game::TestAdOverlay* overlay = nullptr;
};

TEST_F(TestAdScreenshot, BothTestAdsCoverTheMenuWithTheirContent) {
    constexpr std::uint32_t kBackdrop = 0x12182c;
    advanceSeconds(0.5);
    const Picture menu = shoot("testad-menu");
    ASSERT_FALSE(menu.empty());

    struct Case {
        const char* name;
        std::function<void()> show;
        double wait;
        std::uint32_t bottom;  // what the bottom row shows: the close button or the countdown
        int bottomY0, bottomY1;
    };
    const Case cases[] = {
        {"interstitial", [&] { overlay->showInterstitial("primary", 3, [] {}); }, 3.2, 0xebebf0, 1660, 1780},
        {"rewarded",
         [&] {
             overlay->showRewarded(
                 "secondary", 5, [] {}, [] {});
         },
         1.0, 0xffd250, 1430, 1530},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        advanceSeconds(c.wait);
        const Picture shot = shoot(std::string("testad-") + c.name);
        ASSERT_FALSE(shot.empty());
        // The opaque backdrop hides the menu: most of the screen is its colour, which the menu lacks.
        EXPECT_GT(shot.shareOf(kBackdrop, 6), 0.45);
        EXPECT_LT(menu.shareOf(kBackdrop, 6), 0.05);
        // The advert panel (860 x 620 canvas pixels, its copy inside) is on screen.
        const double scale = shot.w / 1080.0 * (shot.h / 1920.0);
        EXPECT_GT(shot.countIn(0x2896dc, 120, 700, 960, 1300, 12), int(0.6 * 840 * 600 * scale));
        // The network's name in white letters on the backdrop above the panel.
        EXPECT_GT(shot.countIn(0xffffff, 40, 330, 1040, 470, 30), 1500) << "network name";
        // The close button (interstitial) or the gold countdown (rewarded) at the bottom.
        EXPECT_GT(shot.countIn(c.bottom, 0, c.bottomY0, 1080, c.bottomY1, 25), 2000);
        // Close it for the next case through its own button.
        const auto close = runtime->ui().objectCentre("TestAdClose");
        ASSERT_TRUE(close) << "no close button";
        tapCanvas(*close);
        advanceSeconds(0.1);
        EXPECT_FALSE(overlay->isShowing());
    }
}

}  // namespace
