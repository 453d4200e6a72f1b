// The rate and share prompts with the orchestrator's checks, the rate button, the like button and
// the delayed coin rewards through the claim popup.
#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/IAPCallbacksHandler.h"
#include "orchestration/popups/CoinsClaimPopHandler.h"
#include "orchestration/popups/FBLikeNewHandler.h"
#include "orchestration/popups/RateBtnHandler.h"
#include "orchestration/popups/RatePopHandler.h"
#include "orchestration/popups/SharePopHandler.h"
#include "state/LogText.h"
#include "support/LogLines.h"
#include "support/PopupsSupport.h"
#include "wallet/StoreManager.h"

namespace {

using popups_test::PopupsScene;
namespace keys = game::SavedKeys;

// Brings the scene past the splash with the network up and fixes the levels the tests rely on: 5
// and 10 are due for the rate prompt, 3 for the share prompt.
class Prompts : public PopupsScene {
  protected:
    void SetUp() override {
        PopupsScene::SetUp();
        launchPastTheSplash();
        network.setReachable(true);
        manager->settings.RatingPopInLevels = {5, 10};
        manager->settings.SharingPopInLevels = {3};
        manager->settings.ShareUrl = "https://pinfish.example.com/share";
        manager->settings.RotationVideoAdsList = {2};
    }
    // Counts the fill images on show, RateStarFill1 to RateStarFill5; each shown one adds 1, so
    // the result runs from 0 to 5.
    int filledStars() {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += shown("RateStarFill" + std::to_string(i));
        return n;
    }
    // Counts the share calls the bridge recorded. rfind from position 0 matches only at the start
    // of the entry, and the open bracket keeps out longer names such as "shareIt(".
    int shares() const {
        int n = 0;
        for (const auto& call : bridge.calls) n += call.rfind("share(", 0) == 0;
        return n;
    }
};

TEST_F(Prompts, TheLastStarChoiceDecidesTheFilledStarsAndWhichAnswerButtonShows) {
    game::RatePopHandler::instance()->Open();
    advanceSeconds(0.6);
    EXPECT_EQ(filledStars(), 0);
    EXPECT_FALSE(shown("RateRateBtn"));
    EXPECT_FALSE(shown("RateThankYouBtn"));
    struct Case {
        int stars;
        bool rateButton;
    };
    // The order goes down and up again, so a choice has to clear stars as well as fill them: after
    // 5, choosing 2 must empty stars 3 to 5. Four or five stars bring the rate button, one to
    // three the thank-you button.
    for (Case c : {Case{5, true}, Case{2, false}, Case{4, true}, Case{3, false}, Case{1, false}}) {
        ASSERT_TRUE(tapObject("RateStar" + std::to_string(c.stars)));
        EXPECT_EQ(filledStars(), c.stars);
        // The count alone would accept the wrong stars. For a choice of 2, exactly stars 1 and 2
        // must be filled.
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(shown("RateStarFill" + std::to_string(i)), i <= c.stars);
        EXPECT_EQ(shown("RateRateBtn"), c.rateButton) << c.stars << " stars";
        EXPECT_EQ(shown("RateThankYouBtn"), !c.rateButton) << c.stars << " stars";
    }
}

TEST_F(Prompts, ADueRateCheckHoldsItsContinuationUntilThePopupClosesAndRunsItOnce) {
    int done = 0;
    // Level 5 is in the rating list, the network is up and nothing is rated yet, so the prompt is
    // due and the continuation has to wait.
    manager->ShowRatePopWithCallback(5, [&] { ++done; });
    EXPECT_EQ(done, 0);
    // The checks at 0.9 s and 1.1 s bracket the opening delay.
    advanceSeconds(0.9);
    EXPECT_FALSE(shown("RatePopup"));
    advanceSeconds(0.2);
    ASSERT_TRUE(shown("RatePopup")) << "opened after PopUpDelayTime";
    advanceSeconds(0.6);
    ASSERT_TRUE(tapObject("RateStar2"));
    // The thank-you answer closes the popup, which runs the continuation, and it saves the rating
    // too, although only two stars were given.
    ASSERT_TRUE(tapObject("RateThankYouBtn"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game::Prefs::getString(keys::IsRated.name), "true");
    // Two further ways to close, both after the popup has gone. The count stays at 1, so the
    // continuation is dropped once it has run.
    game::AdManager::closeAllPopups();
    game::RatePopHandler::instance()->Close();
    EXPECT_EQ(done, 1);

    // Rated now: the next check continues at once.
    manager->ShowRatePopWithCallback(10, [&] { ++done; });
    // Level 10 is in the rating list as well, so the saved rating is what lets this check through.
    // The count goes from 1 to 2 inside the call.
    EXPECT_EQ(done, 2);
    // Longer than the opening delay, so a prompt that was scheduled anyway would be on show by
    // now.
    advanceSeconds(1.5);
    EXPECT_FALSE(shown("RatePopup"));
}

TEST_F(Prompts, ARateCheckThatIsNotDueContinuesAtOnce) {
    struct Case {
        int level;
        bool online;
    };
    // Each case breaks one condition: level 4 is not in the rating list, and level 5 is, but the
    // network is down.
    for (Case c : {Case{4, true}, Case{5, false}}) {
        network.setReachable(c.online);
        int done = 0;
        manager->ShowRatePopWithCallback(c.level, [&] { ++done; });
        EXPECT_EQ(done, 1) << "level " << c.level;
        advanceSeconds(1.5);
        EXPECT_FALSE(shown("RatePopup"));
        // Still 1 after the wait: the continuation that ran inside the call is not run again
        // later.
        EXPECT_EQ(done, 1);
    }
}

TEST_F(Prompts, ClosingAllPopupsRunsAPendingRateContinuationOnce) {
    int done = 0;
    manager->ShowRatePopWithCallback(5, [&] { ++done; });
    advanceSeconds(1.2);
    ASSERT_TRUE(shown("RatePopup"));
    // Closing from outside counts as an answer for the waiting caller: the continuation runs
    // inside this call, and the second call finds none left.
    game::AdManager::closeAllPopups();
    EXPECT_FALSE(shown("RatePopup"));
    EXPECT_EQ(done, 1);
    game::AdManager::closeAllPopups();
    EXPECT_EQ(done, 1);
}

TEST_F(Prompts, RatingOpensTheStorePageAndPaysRateCoinsThroughTheClaimPopupTwoSecondsLater) {
    manager->settings.RateCoins = 30;
    manager->settings.RateDesc = "Rate us five stars!";
    game::RatePopHandler::instance()->Open();
    EXPECT_EQ(text("RateDesc"), "Rate us five stars!");
    advanceSeconds(0.6);
    ASSERT_TRUE(tapObject("RateStar5"));
    ASSERT_TRUE(tapObject("RateRateBtn"));
    ASSERT_EQ(links.requested().size(), 1u);
    EXPECT_EQ(links.requested()[0], "https://play.google.com/store/apps/details?id=com.pinfish.game");
    EXPECT_EQ(game::Prefs::getString(keys::IsRated.name), "true");

    // 1.9 s and then 2.1 s after the press bracket the two-second delay of the reward.
    advanceSeconds(1.9);
    EXPECT_FALSE(shown("CoinsClaimPopup"));
    advanceSeconds(0.2);
    ASSERT_TRUE(shown("CoinsClaimPopup"));
    EXPECT_EQ(text("CoinsClaimAmount"), "+30");
    EXPECT_EQ(text("CoinsClaimReason"), "Thanks for rating!");
    // Read with the claim popup already open, so the 30 coins must come from the claim press. Had
    // opening paid them, they would already be in this balance and the last check would fail.
    const int before = game::StoreManager::GetCoins();
    advanceSeconds(0.6);
    ASSERT_TRUE(tapObject("CoinsClaimBtn"));
    EXPECT_EQ(game::StoreManager::GetCoins(), before + 30);
}

TEST_F(Prompts, ARateButtonCannotBePressedOnceRatedAndTurnsOffWhenThePromptRates) {
    engine::GameObject* pressable = engine().world().createObject("RateMenuBtn");
    auto* b1 = pressable->addComponent<engine::Button>();
    pressable->addComponent<game::RateBtnHandler>();
    step();
    EXPECT_TRUE(b1->interactable());

    game::RatePopHandler::instance()->Open();
    game::RatePopHandler::instance()->StarClick(2);
    game::RatePopHandler::instance()->ThankYouClick();
    // No step runs between the answer and this check, so the button has to be turned off within
    // the ThankYouClick call.
    EXPECT_FALSE(b1->interactable()) << "at once, from the prompt's success";

    // This button is created after the rating and missed the prompt's success, so it has to find
    // the saved rating by itself.
    engine::GameObject* later = engine().world().createObject("RateMenuBtn2");
    auto* b2 = later->addComponent<engine::Button>();
    later->addComponent<game::RateBtnHandler>();
    step();
    EXPECT_FALSE(b2->interactable()) << "already rated";
}

TEST_F(Prompts, TheShareCheckSchedulesThePromptWhoseCloseButtonWaitsTwoAndAHalfSeconds) {
    // Level 2 is not in the sharing list and level 3 is; the result tells whether a prompt was
    // scheduled.
    EXPECT_FALSE(game::AdManagerHooks::popups()->CheckAndDisplayPopUp(2));
    ASSERT_TRUE(game::AdManagerHooks::popups()->CheckAndDisplayPopUp(3));
    advanceSeconds(1.05);
    ASSERT_TRUE(shown("SharePopup"));
    // Now 3.4 s after the check. The popup took about a second to open, so the close button's 2.5
    // s are not quite over; the next 0.7 s take it past them and leave time to grow to full size.
    advanceSeconds(2.35);
    EXPECT_LT(scaleOf("ShareCloseBtn"), 0.01f) << "not visible before 2.5 s";
    advanceSeconds(0.7);
    EXPECT_NEAR(scaleOf("ShareCloseBtn"), 1.0f, 0.05f);

    // Set while the prompt is already open, so the amount must be read when the player shares or
    // later.
    manager->settings.ShareCoins = 20;
    ASSERT_TRUE(tapObject("ShareShareBtn"));
    EXPECT_FALSE(shown("SharePopup"));
    EXPECT_EQ(shares(), 1);
    EXPECT_EQ(game::Prefs::getString(keys::IsFBShared.name), "true");
    advanceSeconds(2.1);
    ASSERT_TRUE(shown("CoinsClaimPopup"));
    EXPECT_EQ(text("CoinsClaimAmount"), "+20");
    // Level 3 was accepted above; the saved share is what refuses it now.
    EXPECT_FALSE(game::AdManagerHooks::popups()->CheckAndDisplayPopUp(3)) << "shared already";
}

TEST_F(Prompts, TheLikeEventIsReportedOncePerInstallAndEveryPressShares) {
    testing_support::LogLines log;
    engine::GameObject* like = engine().world().createObject("LikeBtn");
    auto* handler = like->addComponent<game::FBLikeNewHandler>();
    step();
    handler->LikeBtnClick();
    handler->LikeBtnClick();
    // Two presses, one event: the saved FBlikeEvent value holds the report back the second time,
    // while both presses still reach the bridge as shares.
    EXPECT_EQ(log.count(game::LogText::passEvent + std::string("FBlikeEvent")), 1);
    EXPECT_EQ(game::Prefs::getInt(keys::FBlikeEvent.name), 1);
    EXPECT_EQ(shares(), 2);
}

TEST_F(Prompts, TheOrchestratorsOpenersReachTheLivePopups) {
    using Desc = game::RewardDescType;
    using Type = game::RewardType;
    // One opener and the single popup it should bring up. A null amount skips the check of the
    // claim text.
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* popup;  // nullptr: nothing opens
        const char* amount;
    };
    const Case cases[] = {
        {"ShowRatePopUp", [&] { manager->prompts().openRatePopup(); }, "RatePopup", nullptr},
        {"ShowSharePopUp", [&] { manager->prompts().openSharePopup(); }, "SharePopup", nullptr},
        {"AddCoins for coins", [] { game::IAPCallbacksHandler::AddCoins(25, Desc::Sharing, Type::Coins); },
         "CoinsClaimPopup", "+25"},
        {"AddCoins for a welcome gift",
         [] { game::IAPCallbacksHandler::AddCoins(25, Desc::WelcomeGift, Type::WelcomeGift); }, nullptr,
         nullptr},
        {"AddCoins for a video again",
         [] { game::IAPCallbacksHandler::AddCoins(25, Desc::WatchVideo, Type::WatchVideoAgain); }, nullptr,
         nullptr},
    };
    const int coins = game::StoreManager::GetCoins();
    for (const Case& c : cases) {
        c.open();
        step();
        // All three popups are checked for each opener, so one that opens the wrong popup or an
        // extra one fails too. With a null popup the expected value is false for every name.
        for (const char* popup : {"RatePopup", "SharePopup", "CoinsClaimPopup"})
            EXPECT_EQ(shown(popup), c.popup && std::string(c.popup) == popup) << c.what << ": " << popup;
        if (c.amount) {
            EXPECT_EQ(text("CoinsClaimAmount"), c.amount) << c.what;
        }
        // A popup left open would be counted against the next case.
        game::AdManager::closeAllPopups();
        step();
    }
    EXPECT_EQ(game::StoreManager::GetCoins(), coins) << "opening pays nothing";

    // The fish-for-a-video offer has nothing to show: the next level goes on at once.
    manager->settings.Watchvideoupgradelevelcomplete = {4};
    // Level 4 is in the list just set, yet the continuation has to run before the call returns.
    int goOn = 0;
    manager->CheckUpgradeUnlockPopup(4, [&] { ++goOn; });
    EXPECT_EQ(goOn, 1);
}

// Answers a video request before showRewardVideo returns, so the tests need no waiting. The flag
// is read at each request and can be changed between two taps.
struct ScriptedVideo : game::AdMediation {
    bool watched = true;
    void requestInterstitial(game::AdNetworkKind) override {}
    void showInterstitial(game::AdNetworkKind) override {}
    void showRewardVideo(std::function<void(bool)> done) override { done(watched); }
};

TEST_F(Prompts, TheClaimPopupsVideoAddsTheExtraCoinsOnlyForAWatchedVideoAndPaysOnce) {
    ScriptedVideo video;
    game::AdManagerHooks::setMediation(&video);
    const int before = game::StoreManager::GetCoins();
    game::CoinsClaimPopHandler::Show(40, game::RewardDescType::Sharing);
    advanceSeconds(0.6);
    // An unwatched video pays nothing and leaves the popup open, so the player can still try again
    // or claim.
    video.watched = false;
    ASSERT_TRUE(tapObject("CoinsClaimVideoBtn"));
    EXPECT_TRUE(shown("CoinsClaimPopup"));
    EXPECT_EQ(game::StoreManager::GetCoins(), before);
    video.watched = true;
    ASSERT_TRUE(tapObject("CoinsClaimVideoBtn"));
    EXPECT_FALSE(shown("CoinsClaimPopup"));
    EXPECT_EQ(game::StoreManager::GetCoins(), before + 40 + manager->RewardToWatchAnotherVideo);
    // Called directly, as the closed popup has no button to tap. Neither may pay again: the total
    // stays at 40 plus the video's extra 50, which makes 90.
    game::CoinsClaimPopHandler::instance()->Claim();
    game::CoinsClaimPopHandler::instance()->WatchVideo();
    EXPECT_EQ(game::StoreManager::GetCoins(), before + 90);
    // Unhooked before the local video goes out of scope.
    game::AdManagerHooks::clearMediation(&video);
}

}  // namespace
