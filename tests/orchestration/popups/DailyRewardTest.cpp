// The daily reward popup: opened by the orchestrator from the second launch on and once per launch,
// its designs in turn across launches, claim buttons only after 3 s (held while a menu ad is up),
// and what its buttons pay.
#include <memory>

#include "orchestration/AdManagerHooks.h"
#include "orchestration/popups/DailyRewardPopup.h"
#include "support/PopupsSupport.h"
#include "wallet/StoreManager.h"

namespace {

using popups_test::PopupsScene;
namespace keys = game::SavedKeys;

// Exercises the daily reward popup kept over the launch scene, judging it by what is visible, by
// the saved prefs and by the coin total. Each test starts past the splash. The index of the next
// design lives in Prefs, not in the popup, so relaunchPopup can destroy and place the object again
// and the new one carries on from the saved value. The video tests install a ScriptedVideo as the
// mediation before they tap and clear it at the end, as it is a local of the test.
class DailyReward : public PopupsScene {
  protected:
    void SetUp() override {
        PopupsScene::SetUp();
        launchPastTheSplash();
    }
    game::DailyRewardPopup* popup() { return game::DailyRewardPopup::instance(); }
    bool anyClaimShown() {
        // The object names count from 1 while shownDesign() counts from 0: design 0 goes with
        // DailyClaimBtn1.
        for (int i = 1; i <= 3; ++i)
            if (shown("DailyClaimBtn" + std::to_string(i))) return true;
        return false;
    }
    // A new launch of the popup: the scene object made again, reading the saved design index.
    void relaunchPopup() {
        // Looked up before the old popup is destroyed, because the new one has to be placed under
        // the same canvas.
        engine::GameObject* canvas = object("PopupCanvas");
        engine().world().destroy(&popup()->gameObject());
        step();
        place("ui/popups/DailyRewardPopup", canvas);
        ASSERT_NE(popup(), nullptr);
    }
};

TEST_F(DailyReward, TheOrchestratorOpensItFromTheSecondLaunchOnAndOncePerLaunch) {
    ASSERT_NE(popup(), nullptr);
    manager->SessionCount = 1;
    manager->prompts().offerDailyReward();
    EXPECT_FALSE(shown("DailyRewardPopup")) << "not on the first launch";

    manager->SessionCount = 2;
    manager->prompts().offerDailyReward();
    ASSERT_TRUE(shown("DailyRewardPopup"));
    EXPECT_TRUE(manager->prompts().dailyRewardOpened);

    // Closed through its handler, with no wait for the button. Left open, the popup would make the
    // last check fail whether or not the second offer did anything.
    popup()->ClaimRewardbuttonfunction();
    EXPECT_FALSE(shown("DailyRewardPopup"));
    manager->prompts().offerDailyReward();
    EXPECT_FALSE(shown("DailyRewardPopup")) << "once per launch";
}

TEST_F(DailyReward, AFreshInstallShowsTheDesignsInTurnAcrossLaunchesEvenWhenNeverClosed) {
    // Five launches over three designs, so the turn is seen to wrap: after design 2 comes 0 again.
    const int expected[] = {0, 1, 2, 0, 1};
    for (int launchNo = 0; launchNo < 5; ++launchNo) {
        // The popup is still open here, as no launch in this loop closes it. The turn therefore
        // has to move on when the popup opens; an index saved on closing would show design 0 each
        // time.
        if (launchNo > 0) relaunchPopup();
        ASSERT_TRUE(game::AdManagerHooks::popups()->openDailyReward());
        EXPECT_EQ(popup()->shownDesign(), expected[launchNo]) << "launch " << launchNo;
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(shown("DailyDesign" + std::to_string(d + 1)), d == expected[launchNo]);
        // The saved value is already the next launch's design: showing 2 stores (2 + 1) % 3 = 0.
        EXPECT_EQ(game::Prefs::get(keys::Dailyrewardpopup), (expected[launchNo] + 1) % 3);
    }
}

TEST_F(DailyReward, ASavedIndexBeyondTheDesignsFallsBackToTheFirst) {
    // Valid indices are 0 to 2. A saved 7 is replaced by 0, not wrapped to 7 % 3 = 1, and the
    // index stored for the next launch is then 1.
    game::Prefs::set(keys::Dailyrewardpopup, 7);
    relaunchPopup();
    popup()->EnableDailyrewardpopup();
    EXPECT_EQ(popup()->shownDesign(), 0);
    EXPECT_EQ(game::Prefs::get(keys::Dailyrewardpopup), 1);
}

TEST_F(DailyReward, ClaimButtonsSpringInOnlyAfterThreeSecondsAndWaitForAMenuAd) {
    popup()->Open();
    // The two waits stand on either side of the limit: nothing at 2.9 s, the button there at 3.1
    // s.
    advanceSeconds(2.9);
    EXPECT_FALSE(anyClaimShown());
    advanceSeconds(0.2);
    ASSERT_TRUE(shown("DailyClaimBtn1"));
    advanceSeconds(0.5);
    EXPECT_NEAR(scaleOf("DailyClaimBtn1"), 1.0f, 0.05f);
    ASSERT_TRUE(tapObject("DailyClaimBtn1"));
    EXPECT_FALSE(shown("DailyRewardPopup"));

    // Next design, this time with a menu ad up: held while it is up, then 3 s more.
    popup()->Open();
    manager->menuHouseAd().pageOpen = true;
    // Longer than the 3 s delay on purpose: a countdown that kept running under the ad would have
    // shown the button by now.
    advanceSeconds(5);
    EXPECT_FALSE(anyClaimShown());
    manager->menuHouseAd().pageOpen = false;
    // The count starts when the ad goes, so 2.9 s later there is still nothing and at 3.1 s the
    // second design's button is up.
    advanceSeconds(2.9);
    EXPECT_FALSE(anyClaimShown());
    advanceSeconds(0.2);
    EXPECT_TRUE(shown("DailyClaimBtn2"));
}

// Answers inside showRewardVideo itself with whatever `watched` holds, so a test can check the
// popup and the coins right after the tap, with no time to advance.
struct ScriptedVideo : game::AdMediation {
    bool watched = false;
    int shows = 0;
    void requestInterstitial(game::AdNetworkKind) override {}
    void showInterstitial(game::AdNetworkKind) override {}
    void showRewardVideo(std::function<void(bool)> done) override {
        ++shows;
        done(watched);
    }
};

TEST_F(DailyReward, TheVideoButtonClosesThePopupOnlyForAVideoWatchedToTheEnd) {
    ScriptedVideo video;
    game::AdManagerHooks::setMediation(&video);
    manager->settings.RotationVideoAdsList = {2};
    popup()->Open();
    // The video button can be tapped well before the 3 s that hold back the claim button.
    advanceSeconds(0.6);
    ASSERT_TRUE(tapObject("DailyVideoBtn1"));
    EXPECT_EQ(video.shows, 1);
    EXPECT_TRUE(shown("DailyRewardPopup")) << "a skipped video leaves it open";
    video.watched = true;
    ASSERT_TRUE(tapObject("DailyVideoBtn1"));
    EXPECT_FALSE(shown("DailyRewardPopup"));
    game::AdManagerHooks::clearMediation(&video);
}

TEST_F(DailyReward, ClaimsAndWatchedVideosPayWhatTheirDesignBindsOncePerOpening) {
    ScriptedVideo video;
    game::AdManagerHooks::setMediation(&video);
    manager->settings.RotationVideoAdsList = {2};
    const int start = game::StoreManager::GetCoins();

    popup()->Open();  // the first design: "DailyReward.Claim(50)", "DailyReward.WatchVideo(150)"
    advanceSeconds(3.5);
    ASSERT_TRUE(tapObject("DailyClaimBtn1"));
    EXPECT_EQ(game::StoreManager::GetCoins(), start + 50);
    // Called directly because the closed popup has no button left to tap; the amount is passed,
    // yet the total must not move.
    popup()->ClaimRewardbuttonfunction(50);
    EXPECT_EQ(game::StoreManager::GetCoins(), start + 50) << "a closed popup pays nothing";

    popup()->Open();  // the second design: 75, or 225 for a video
    advanceSeconds(0.6);
    ASSERT_TRUE(tapObject("DailyVideoBtn2"));
    EXPECT_EQ(game::StoreManager::GetCoins(), start + 50) << "a skipped video pays nothing";
    video.watched = true;
    // The skipped video did not use up this opening, so the same button can still pay.
    ASSERT_TRUE(tapObject("DailyVideoBtn2"));
    EXPECT_FALSE(shown("DailyRewardPopup"));
    // 50 from the first opening's claim and 225 from this video, 275 in all; the second design's
    // own 75 is not added on top.
    EXPECT_EQ(game::StoreManager::GetCoins(), start + 50 + 225);
    game::AdManagerHooks::clearMediation(&video);
}

}  // namespace
