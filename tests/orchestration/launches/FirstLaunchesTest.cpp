// The first two launches of a fresh install, headless, with the local test ad networks at full fill
// and one saved store kept between the launches: launch 1 asks for consent on the welcome page and
// goes on to play; a failure is continued by a rewarded test video watched to its end; launch 2
// goes straight on and shows the daily reward on the menu.
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CommandBinding.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/DailyRewardPopup.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/desktop/DesktopPhoneBridge.h"
#include "platform/desktop/LocalTestAdNetwork.h"
#include "screens/UiHandler.h"
#include "services/TestAdOverlay.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"
#include "support/LocalTestAds.h"
#include "support/LogLines.h"

namespace {

namespace keys = game::SavedKeys;

class FirstLaunches : public testing_support::GameSceneFixture {
  protected:
    // A start of the game on the saved store: a new runtime (the statics as a new process has
    // them), new test networks that fill every load after half a second, the launch scene.
    void launch(bool first) {
        if (!first) relaunch();  // the game ends; the saved store stays
        platform::LocalTestAdNetworkSettings ads;
        ads.loadSeconds = 0.5;
        ads.rewardedSeconds = 5;
        testAds.reset();
        testAds.emplace(engine().world(), ads);
        overlay = testAds->overlay;
        loadScene("Launch");
    }
    // The screens' failure entry, as a failure button binds it.
    void fail() {
        auto* ui = engine::UiSystem::of(engine());
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->commands().run(engine::CommandBinding::parse("ShowFail"), nullptr));
        step();
    }

    int quits = 0;
    platform::DesktopPhoneBridge bridge{[this] { ++quits; }};
    platform::FakeNetworkReachability network{false};
    app::InstalledServices offline{[this](app::Services& s) {
        s.reachability = &network;  // offline: the shipped defaults rule
        s.bridge = &bridge;
    }};
    std::optional<testing_support::LocalTestAds> testAds;
    game::TestAdOverlay* overlay = nullptr;
};

TEST_F(FirstLaunches, WelcomeThenPlayWithAVideoContinueThenTheDailyRewardOnTheSecondLaunch) {
    constexpr int kPreFailPage = 8;
    testing_support::LogLines log;

    // Launch 1: the welcome page holds the launch until the player accepts.
    launch(true);
    ASSERT_TRUE(advanceUntil([&] { return shown("WelcomePage"); }, 8));
    advanceSeconds(3);
    EXPECT_EQ(activeScene(), "Launch");
    ASSERT_TRUE(tapObject("WelcomeAcceptBtn"));
    EXPECT_EQ(game::Prefs::getString(keys::IsGotWelcomeGift.name), "true");
    // The orchestrator's menu request lands on the loading bar, then level play.
    ASSERT_TRUE(advanceUntil([&] { return activeScene() == "MainGame_New" && pageShown(0); }, 20));
    EXPECT_FALSE(shown("DailyRewardPopup")) << "not on the first launch";

    // A failure offers the continue for a video.
    game::AdManager::instance()->settings.RotationVideoAdsList = {2, 4};  // as the remote settings say
    advanceSeconds(2);
    fail();
    EXPECT_FALSE(log.has(game::LogText::continueGame)) << "a failure never continues by itself";
    advanceSeconds(0.4);  // the panel comes a moment after the failure
    ASSERT_TRUE(pageShown(kPreFailPage));
    advanceSeconds(1);  // the level's own rewarded-video preload has filled by now
    ASSERT_TRUE(tapObject("ContinueBtn"));
    step(2);
    ASSERT_TRUE(overlay->isShowing()) << "the primary network's rewarded test video";
    EXPECT_GT(overlay->secondsLeft(), 3);
    EXPECT_TRUE(pageShown(kPreFailPage)) << "the game waits under the video";
    ASSERT_TRUE(advanceUntil([&] { return !overlay->isShowing(); }, 6)) << "it runs to its end";
    ASSERT_TRUE(advanceUntil([&] { return !pageShown(kPreFailPage); }, 1))
        << "the rewarded video continues the level";
    EXPECT_TRUE(pageShown(0));
    EXPECT_TRUE(log.has("Continue Game "));
    EXPECT_EQ(quits, 0);

    // Launch 2 on the same saved store: no welcome page, the daily reward on the menu.
    log.lines.clear();
    launch(false);
    ASSERT_TRUE(advanceUntil([&] { return activeScene() == "MainGame_New"; }, 20));
    EXPECT_FALSE(log.has(game::LogText::welcomeGiftOpen));
    EXPECT_EQ(game::Prefs::get(keys::SessionCount), 2);
    advanceSeconds(2);  // the level's begin sequence
    ASSERT_TRUE(tapWhenReady("PauseBtn"));
    ASSERT_TRUE(tapWhenReady("MenuBtn"));
    ASSERT_TRUE(advanceUntil([&] { return shown("DailyRewardPopup"); }, 10))
        << "on the menu, once per launch";
    ASSERT_NE(game::DailyRewardPopup::instance(), nullptr);
    EXPECT_EQ(game::DailyRewardPopup::instance()->shownDesign(), 0);
    EXPECT_EQ(game::Prefs::get(keys::Dailyrewardpopup), 1);
}

}  // namespace
