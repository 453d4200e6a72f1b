// The test ad drawn over the game: its close button, the rewarded countdown on the unscaled clock,
// taps kept from the game below, and the local network showing through it frame by frame.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/LocalTestAdNetwork.h"
#include "services/Ads.h"
#include "services/TestAdOverlay.h"
#include "support/AdTestSupport.h"
#include "support/GameSceneFixture.h"
#include "support/LogLines.h"

namespace {

using Lines = std::vector<std::string>;

// The counters are fixture members, so the callbacks that capture them by reference stay valid for
// the whole test body. Each test hands the overlay callbacks that only count, which lets it check
// both that a callback ran and that it ran no more than once.
class TestAdOverlayTest : public testing_support::GameSceneFixture {
  protected:
    // The base set-up has to come first, because the overlay is created in the world of the engine
    // it prepares. The extra step gives the new overlay one frame before a test asks it for an ad.
    void SetUp() override {
        GameSceneFixture::SetUp();
        overlay = game::TestAdOverlay::create(engine().world());
        step();
    }
    // An object that isn't found gives "<missing>", so a comparison fails with readable text. An
    // object that is found must carry a Text component.
    std::string textOf(const char* name) {
        auto* o = engine().world().find(name);
        return o ? o->getComponent<engine::Text>()->text : "<missing>";
    }
    // Visibility is judged by whether the UI system can give a centre for the named object.
    bool visible(const char* name) { return runtime().ui().objectCentre(name).has_value(); }

    // A full-screen game button under the ad, on an ordinary page canvas.
    engine::Button* gameButtonBelow() {
        auto* canvas = engine().world().createObject("GamePage");
        canvas->addComponent<engine::Canvas>()->sortingOrder = 100;
        auto* b = engine().world().createObject("GameButton", canvas);
        b->addComponent<engine::RectTransform>()->stretchToParent();
        b->addComponent<engine::Image>();
        return b->addComponent<engine::Button>();
    }

    testing_support::LogLines quiet;
    game::TestAdOverlay* overlay = nullptr;
    int closes = 0, finishes = 0, early = 0;
};

TEST_F(TestAdOverlayTest, AnInterstitialGetsItsCloseButtonAfterTheDelayAndCloses) {
    ASSERT_TRUE(overlay->showInterstitial("secondary", 3, [&] { ++closes; }));
    step();
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(textOf("TestAdNetwork"), "secondary");
    EXPECT_EQ(textOf("TestAdKind"), "Interstitial");
    EXPECT_TRUE(visible("TestAdPanel"));
    EXPECT_FALSE(visible("TestAdCountdown"));
    // A failed tap is the expected result here: the delay is 3 seconds and only one frame has
    // passed.
    EXPECT_FALSE(tapObject("TestAdClose")) << "no close button at first";
    // 2.8 seconds plus the single step stay under the 3 second delay; the next 0.3 bring the total
    // to about 3.1 and past it.
    advanceSeconds(2.8);
    EXPECT_FALSE(overlay->closeButtonShown());
    advanceSeconds(0.3);
    EXPECT_TRUE(overlay->closeButtonShown());
    EXPECT_EQ(closes, 0) << "showing the button closes nothing";
    ASSERT_TRUE(tapObject("TestAdClose"));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FALSE(visible("TestAdPanel"));
    // The ad is gone, so there is no button left to tap, and the count of 1 shows the callback is
    // not run a second time.
    EXPECT_FALSE(tapObject("TestAdClose"));
    EXPECT_EQ(closes, 1);
}

TEST_F(TestAdOverlayTest, TheAdTakesEveryTapWhileItIsUp) {
    auto* below = gameButtonBelow();
    step();
    // With a delay of 0 the close button is there after one step, so this test needs no waiting.
    ASSERT_TRUE(overlay->showInterstitial("primary", 0, [&] { ++closes; }));
    step();
    tapCanvas({540, 300});  // the ad's empty top area
    tapCanvas({100, 1800});
    EXPECT_EQ(below->clickCount(), 0u);
    EXPECT_TRUE(overlay->isShowing());
    ASSERT_TRUE(tapObject("TestAdClose"));
    EXPECT_EQ(closes, 1);
    // This is the same point as the first tap above. A count of exactly 1 shows that the button
    // does cover that point and that the two earlier taps were neither delivered nor kept for
    // later.
    tapCanvas({540, 300});
    EXPECT_EQ(below->clickCount(), 1u) << "the game takes taps again once the ad is gone";
}

TEST_F(TestAdOverlayTest, ARewardedVideoCountsDownWhileTheGameIsPausedAndPaysAtTheEnd) {
    // With a time scale of 0 the scaled game clock stands still, so the countdown below can only
    // advance on unscaled time.
    engine().clock().setTimeScale(0);
    ASSERT_TRUE(overlay->showRewarded(
        "primary", 5, [&] { ++finishes; }, [&] { ++early; }));
    step();
    EXPECT_EQ(textOf("TestAdKind"), "Rewarded video");
    EXPECT_EQ(overlay->secondsLeft(), 5);
    EXPECT_EQ(textOf("TestAdCountdown"), "Reward in 5 s");
    EXPECT_TRUE(overlay->closeButtonShown()) << "a rewarded video can be given up at any time";
    EXPECT_EQ(textOf("TestAdCloseLabel"), "Close, no reward");
    advanceSeconds(2.5);
    // Of 5 seconds, 2.5 are left, and the label shows 3: the seconds are rounded up, so it does
    // not promise the reward too soon.
    EXPECT_EQ(textOf("TestAdCountdown"), "Reward in 3 s");
    // This makes 4.9 seconds in all, just short of the end; the following 0.2 carry it to 5.1,
    // where the finish callback runs and the ad closes without a tap.
    advanceSeconds(2.4);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(overlay->isShowing());
    advanceSeconds(0.2);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(early, 0);
    EXPECT_FALSE(overlay->isShowing());
    // Another second after the end must not pay again.
    advanceSeconds(1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TestAdOverlayTest, ARewardedVideoClosedEarlyPaysNothing) {
    ASSERT_TRUE(overlay->showRewarded(
        "primary", 5, [&] { ++finishes; }, [&] { ++early; }));
    advanceSeconds(2);
    // The refused call returns false and leaves the running video alone. Its callback is dropped
    // too, as closes is still 0 at the end.
    EXPECT_FALSE(overlay->showInterstitial("secondary", 0, [&] { ++closes; })) << "one ad at a time";
    ASSERT_TRUE(tapObject("TestAdClose"));
    EXPECT_EQ(early, 1);
    // The total is now 7 seconds, beyond the video's 5, so a countdown that went on after the
    // early close would show up in finishes.
    advanceSeconds(5);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(closes, 0);
    // The overlay is free again, and the next ad starts from its own beginning.
    ASSERT_TRUE(overlay->showRewarded(
        "secondary", 4, [&] { ++finishes; }, [&] { ++early; }));
    step();
    EXPECT_EQ(overlay->secondsLeft(), 4);
    EXPECT_EQ(textOf("TestAdNetwork"), "secondary");
}

// The local network and the overlay together, polled once per frame as the app does.
TEST_F(TestAdOverlayTest, TheLocalNetworkShowsThroughTheOverlayAcrossASceneLoad) {
    platform::LocalTestAdNetworkSettings settings;
    settings.loadSeconds = 1;
    settings.closeButtonSeconds = 2;
    settings.rewardedSeconds = 3;
    // The network is declared before the services that point to it, so it is destroyed after they
    // are uninstalled.
    platform::LocalTestAdNetwork net("primary", settings, 1);
    net.initialize("app");
    net.setPresenter(overlay);
    app::InstalledServices ads{[&](app::Services& s) { s.primaryAds = &net; }};
    adtest::EventLog log;
    auto frames = [&](double seconds) {
        // The tiny amount taken off the end time keeps rounding in the summed frame times from
        // adding one frame too many.
        const double end = engine().clock().unscaledTime() + seconds - 1e-9;
        while (engine().clock().unscaledTime() < end) {
            // Polling comes before the step in each frame and uses the unscaled clock, the same
            // clock that ends the loop.
            game::Ads::poll(engine().clock().unscaledTime());
            step();
        }
    };

    const auto ad = net.createInterstitial("unit", log.interstitial("i"));
    net.load(ad);
    // Loading takes 1 second: at 0.9 nothing may be reported, and at 1.1 the loaded event must be
    // there. Each take() also empties the log, so later checks see only new events.
    frames(0.9);
    EXPECT_TRUE(log.lines.empty());
    frames(0.2);
    EXPECT_EQ(log.take(), Lines{"i:loaded"});
    ASSERT_TRUE(net.show(ad));
    frames(0.1);
    EXPECT_EQ(log.take(), Lines{"i:opening"});
    loadScene("Menu");  // the ad stays over the new scene
    // Together with the 0.1 seconds before the scene load this passes the 2 second close delay, so
    // the button can be tapped although the scene under the ad has changed.
    frames(2);
    ASSERT_TRUE(tapObject("TestAdClose"));
    frames(0.05);
    EXPECT_EQ(log.take(), Lines{"i:closed"});

    const auto video = net.createRewardedVideo("unit", log.rewarded("v"));
    net.load(video);
    frames(1.1);
    ASSERT_TRUE(net.show(video));
    // 3.2 seconds outlast the 3 second video. The log was not emptied since the load, so one check
    // covers the whole order, with the reward before the close and no tap needed.
    frames(3.2);
    EXPECT_EQ(log.take(), (Lines{"v:loaded", "v:opening", "v:started", "v:rewarded coins 1", "v:closed"}));
    EXPECT_FALSE(overlay->isShowing());
}

}  // namespace
