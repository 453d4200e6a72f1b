// The orchestrator's link-outs (the maker's social pages, share, policy, terms, developer page),
// the fish-for-a-video check and the forwards to the game services.
#include "platform/FakeLinkOpener.h"
#include "platform/FakePhoneBridge.h"
#include "services/SocialOrchestration.h"
#include "state/LogText.h"
#include "support/AdManagerTestSupport.h"

namespace {

using adm_test::AdManagerFixture;
using game::AdManager;
namespace keys = game::SavedKeys;

// Adds a fake link opener and a fake phone bridge to the manager fixture, so tests can read what
// would have left the game.
class AdManagerLinks : public AdManagerFixture {
  protected:
    // Tests call this before touching settings or addresses, since those live on the manager it
    // creates.
    AdManager& started() {
        make();
        step();
        return *manager;
    }
    platform::FakeLinkOpener opener;
    platform::FakePhoneBridge bridge;
    // Declared after the two fakes on purpose: members are built in order and destroyed in
    // reverse, so both fakes exist for as long as they are installed.
    app::InstalledServices links{[this](app::Services& s) {
        s.linkOpener = &opener;
        s.bridge = &bridge;
    }};
};

TEST_F(AdManagerLinks, EachSocialPageOpensIsMarkedUsedAndAsksForItsRewardTwoSecondsLater) {
    // Pointers to members let one loop run the same checks on four pages, each with its own
    // method, address field and saved key.
    struct Row {
        const char* name;
        void (AdManager::*follow)(int);
        std::string AdManager::*url;
        std::string_view usedKey;
    };
    const Row rows[] = {
        {"youtube", &AdManager::YoutubeSubscribe, &AdManager::YoutubeChannelUrl, keys::YoutubeUsed.name},
        {"twitter", &AdManager::TwitterFollow, &AdManager::TwitterPageUrl, keys::TwitterUsed.name},
        {"facebook", &AdManager::FBLike, &AdManager::FacebookPageUrl, keys::FacebookUsed.name},
        {"instagram", &AdManager::InstagramFollow, &AdManager::InstagramPageUrl, keys::InstagramUsed.name},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshInstall();
        opener.clear();
        started();
        // The address carries the page's name, so a method that opened another page's address
        // would be noticed.
        manager->*row.url = std::string("https://social.example/") + row.name;
        (manager->*row.follow)(50);
        EXPECT_EQ(opener.opened(), std::vector<std::string>{manager->*row.url});
        // Read straight from the store under the raw key, which also fixes the saved form as the
        // text "true".
        EXPECT_EQ(store.getString(std::string(row.usedKey)), "true");
        advanceSeconds(1.9);
        EXPECT_TRUE(popups.calls.empty()) << "the reward waits 2 s";
        // 2.1 s in total, just past the two-second wait.
        advanceSeconds(0.2);
        EXPECT_EQ(popups.calls, std::vector<std::string>{"openCoinClaim 50 2"}) << "50 coins for sharing";

        // Without a reward nothing is asked; a bad address is not opened but the page counts as used.
        popups.calls.clear();
        opener.clear();
        // Removes the mark left by the first call, so finding it again below proves that the
        // second call wrote it.
        store.deleteKey(std::string(row.usedKey));
        manager->*row.url = "javascript:alert(1)";
        (manager->*row.follow)(0);
        advanceSeconds(3);
        // Checks requested, not just opened: the address never even reaches the opener.
        EXPECT_TRUE(opener.requested().empty());
        EXPECT_EQ(store.getString(std::string(row.usedKey)), "true");
        EXPECT_TRUE(popups.calls.empty());
    }
}

// Two shares through the phone bridge: the Facebook share of the link, which may pay, and the plain
// share of the text (the phone's share sheet), which never pays.
TEST_F(AdManagerLinks, FacebookShareSharesTheLinkAndShareItThePlainTextThroughItsOwnCall) {
    started();
    manager->settings.ShareUrl = "https://share.example/pinfish";
    manager->settings.ShareDesc = "Help the fish";
    manager->FacebookShare(30);
    manager->linkOuts().shareText();
    // The two calls differ in form: share gets the text and the link as separate values, shareIt
    // gets one string with a space between them.
    EXPECT_EQ(bridge.calls,
              (std::vector<std::string>{"share(Help the fish, https://share.example/pinfish)",
                                        "shareIt(Help the fish https://share.example/pinfish)"}));
    advanceSeconds(2.1);
    // Both shares have had their two seconds, yet only the Facebook one with its 30 coins leads to
    // a claim.
    EXPECT_EQ(popups.calls, std::vector<std::string>{"openCoinClaim 30 2"});

    // A share link that is not a web link is never handed to the phone: the Facebook share has
    // nothing to share, the plain one shares the text alone.
    bridge.calls.clear();
    manager->settings.ShareUrl = "file:///etc/passwd";
    manager->linkOuts().shareText();
    manager->FacebookShare(0);
    // One entry for two calls: the plain share dropped the link and kept the text, and the
    // Facebook share sent nothing.
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"shareIt(Help the fish)"});

    // Nothing at all to share: nothing goes to the phone.
    bridge.calls.clear();
    // The link is still the unusable one from above, so with the text cleared neither half is
    // left.
    manager->settings.ShareDesc.clear();
    manager->linkOuts().shareText();
    EXPECT_TRUE(bridge.calls.empty());
    // Waits past the two-second reward delay, so a late claim from any of the later shares would
    // show up as a second entry.
    advanceSeconds(3);
    EXPECT_EQ(popups.calls, std::vector<std::string>{"openCoinClaim 30 2"}) << "the plain share pays nothing";
}

TEST_F(AdManagerLinks, PolicyTermsAndDeveloperPagesOpenInTheBrowserWithTheirLogLines) {
    started();
    manager->PrivacyPolicyUrl = "https://policy.example/p";
    manager->TermsOfServiceUrl = "https://policy.example/t";
    manager->DeveloperPageUrl = "https://store.example/dev";
    // Created after the start, so it is in place before the three clicks it has to record.
    testing_support::LogLines log;
    manager->linkOuts().openPrivacyPolicy();
    manager->linkOuts().openTermsOfService();
    manager->linkOuts().openDeveloperPage();
    // Compares the whole list, which checks the order and that nothing else was opened.
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://policy.example/p", "https://policy.example/t",
                                        "https://store.example/dev"}));
    EXPECT_TRUE(log.has(game::LogText::privacyPolicyClick + std::string("https://policy.example/p")));
    EXPECT_TRUE(log.has(game::LogText::termsOfServiceClick + std::string("https://policy.example/t")));
}

TEST_F(AdManagerLinks, TheOrchestratorIsTheSocialButtonsOrchestrationWhileItLives) {
    started();
    EXPECT_EQ(game::SocialOrchestration::instance(), manager);
    // Goes through the interface instead of the manager pointer, as a social button would; a
    // reward of 0 keeps claims out of this test.
    game::SocialOrchestration::instance()->TwitterFollow(0);
    EXPECT_EQ(opener.opened(), std::vector<std::string>{manager->TwitterPageUrl});
    // From here on the manager pointer is dangling and must not be used.
    world().destroyImmediate(&manager->gameObject());
    EXPECT_EQ(game::SocialOrchestration::instance(), nullptr);
}

TEST_F(AdManagerLinks, ScoresAchievementsAndToastsAreForwarded) {
    started();
    manager->forwards().submitScore(420);
    manager->forwards().unlockAchievements(10);
    // Each call arrives once, in order and with its number unchanged.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"SubmitScore 420", "Check_UnlockAchievement 10"}));
    manager->forwards().showToast("Video not ready to display");
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"ShowToastMessage(Video not ready to display)"})
        << "without a web-view controller the toast goes to the phone bridge";
}

TEST_F(AdManagerLinks, TheFishForAVideoOfferHoldsTheNextLevelOnlyWhileItsPopupIsOpen) {
    // One offer situation: what is configured, whether the popup agrees to open, and what should
    // follow for level 6.
    struct Row {
        const char* name;
        std::vector<int> levels;
        bool popupOpens;
        bool asked;  // the popup was asked to open
        bool held;   // the continuation waits for the popup to close
    };
    const Row rows[] = {
        {"listed level, popup opens", {3, 6}, true, true, true},
        {"listed level, popup declines", {3, 6}, false, true, false},
        {"level not listed", {4}, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshInstall();
        started();
        manager->settings.Watchvideoupgradelevelcomplete = row.levels;
        popups.upgradePopupOpens = row.popupOpens;
        int runs = 0;
        // The continuation is what would start the next level; counting its runs shows whether it
        // was held, run or run twice.
        manager->CheckUpgradeUnlockPopup(6, [&runs] { ++runs; });
        EXPECT_EQ(popups.count("openUpgradeUnlock 2"), row.asked ? 1 : 0) << "in its level-complete mode";
        // When nothing holds it, the continuation has already run inside the call.
        EXPECT_EQ(runs, row.held ? 0 : 1);
        // Closed twice on purpose. In the held row the first close runs the continuation and the
        // second finds nothing left; in the other rows both do nothing.
        manager->prompts().fishOfferClosed();
        manager->prompts().fishOfferClosed();
        EXPECT_EQ(runs, 1) << "runs exactly once";
    }
    // A newer request replaces a pending one.
    freshInstall();
    started();
    manager->settings.Watchvideoupgradelevelcomplete = {2};
    popups.upgradePopupOpens = true;
    std::vector<int> ran;
    manager->CheckUpgradeUnlockPopup(2, [&ran] { ran.push_back(1); });
    // Made while the first request is still held. The first continuation is dropped, not queued,
    // so closing the popup runs only the second.
    manager->CheckUpgradeUnlockPopup(2, [&ran] { ran.push_back(2); });
    manager->prompts().fishOfferClosed();
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(AdManagerLinks, RateAndShareChecksAreThePopupPartsAndNothingIsDueWithoutIt) {
    started();
    int done = 0;
    manager->ShowRatePopWithCallback(5, [&done] { ++done; });
    EXPECT_EQ(popups.count("showRatePopup 5"), 1);
    EXPECT_EQ(done, 1);
    // Sets the answer the fake popup part gives, which shareCheck passes on.
    popups.shareDue = true;
    EXPECT_TRUE(manager->prompts().shareCheck(5));
    manager->prompts().openRatePopup();
    manager->prompts().openSharePopup();
    EXPECT_EQ(popups.count("openRatePopup"), 1);
    EXPECT_EQ(popups.count("openSharePopup"), 1);

    game::AdManagerHooks::clearPopups(&popups);
    manager->ShowRatePopWithCallback(5, [&done] { ++done; });
    EXPECT_EQ(done, 2) << "no popups: the level flow goes on at once";
    // shareDue is still true on the fake, so the false answer comes from the part being gone.
    EXPECT_FALSE(manager->prompts().shareCheck(5));
    // Registers the popups again, leaving the hooks as the fixture had set them up.
    game::AdManagerHooks::setPopups(&popups);
}

}  // namespace
