// The start of the run: launch count, the launch decision and its waits, the launch-number rules
// of the daily reward and the automatic sign-in, rewarded videos and rate checks without a part.
#include "orchestration/XMLLoadHandler.h"
#include "state/LogText.h"
#include "support/AdManagerTestSupport.h"

namespace {

using adm_test::AdManagerFixture;
using game::PageType;
namespace keys = game::SavedKeys;

using AdManagerLaunch = AdManagerFixture;

// The number is checked both in the manager and in the saved preferences, which is where the next
// launch picks it up.
TEST_F(AdManagerLaunch, EachStartCountsOneLaunchFromOne) {
    make();
    step();
    EXPECT_EQ(manager->SessionCount, 1) << "the first launch is number 1";
    EXPECT_EQ(game::Prefs::get(keys::SessionCount), 1);
    EXPECT_EQ(manager->gameObject().name(), "AdManager");
    EXPECT_EQ(game::AdManager::instance(), manager);
    EXPECT_EQ(game::Orchestrator::instance(), manager) << "the level scene reaches it";
    EXPECT_EQ(game::RemoteConfigHost::instance(), manager) << "the remote reader fills its settings";
}

TEST_F(AdManagerLaunch, ALaterLaunchContinuesTheSavedCountAndRestartsThePerLaunchCounters) {
    // Saved before make(), so the starting manager finds them: 4 earlier launches make this number
    // 5.
    game::Prefs::set(keys::SessionCount, 4);
    game::Prefs::set(keys::LevelsPageNavigationCount, 7);
    game::Prefs::set(keys::UpgradePageNavigationCount, 3);
    game::Prefs::set(keys::MenuPageNavigationCount, 9);
    make();
    step();
    EXPECT_EQ(manager->SessionCount, 5);
    EXPECT_EQ(game::Prefs::get(keys::SessionCount), 5);
    EXPECT_EQ(game::Prefs::get(keys::LevelsPageNavigationCount), 0);
    EXPECT_EQ(game::Prefs::get(keys::UpgradePageNavigationCount), 0);
    EXPECT_EQ(game::Prefs::get(keys::MenuPageNavigationCount), 9) << "the menu count is kept across launches";
}

// The remote reader's "read to the end" flag, as a handler that never starts.
struct XmlLoaded {
    // Owned by this struct, so the XmlLoaded object has to stay in scope while the manager runs.
    game::XMLLoadHandler handler;
    explicit XmlLoaded(bool loaded) {
        handler.IsXmlDataLoaded = loaded;
        handler.becomeInstance();
    }
};

TEST_F(AdManagerLaunch, TheMenuSceneOpensAtOnceOrAfterFourSecondsAsTheMenuAdPictureAndSwitchSay) {
    // One launch situation and whether the menu scene has to wait in it.
    struct Case {
        const char* name;
        bool xmlLoaded;
        int menuAdOnMenu;
        bool pictureInPlace;
        bool waits;  // four seconds, else at once
    };
    // The rows amount to this: the launch waits when no picture is in place, unless the remote
    // data has been read and switches the menu ad off.
    const Case cases[] = {
        {"not read, no picture", false, 1, false, true},
        {"not read, picture in place", false, 1, true, false},
        {"read, menu ad on, no picture", true, 1, false, true},
        {"read, menu ad on, picture in place", true, 1, true, false},
        {"read, menu ad off", true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a clean state, so nothing saved by the row before decides this
        // one.
        freshInstall();
        XmlLoaded xml(c.xmlLoaded);
        house.image = c.pictureInPlace ? adm_test::picture("/x.png") : nullptr;
        make();
        // The settings belong to the manager, so they can only be changed after make(), and must
        // be changed before the first step runs the launch decision.
        manager->settings.MenuAdInPages[0] = c.menuAdOnMenu;
        step();
        step();
        EXPECT_EQ(manager->IsMenuLoaded, !c.waits);
        if (c.waits) {
            // 3.9 s stays short of the four seconds; the 0.15 s below brings it to 4.05 s, just
            // past them.
            advanceSeconds(3.9);
            EXPECT_FALSE(manager->IsMenuLoaded) << "still waiting for the picture";
            advanceSeconds(0.15);
            EXPECT_TRUE(manager->IsMenuLoaded) << "never more than 4 s";
        }
    }
}

TEST_F(AdManagerLaunch, TheFirstLaunchOpensTheWelcomePageAndTheMenuSceneOnlyAfterItCloses) {
    // Set before make(), so that this launch still has its welcome gift to give.
    welcomeTaken = false;
    testing_support::LogLines log;
    make();
    step();
    EXPECT_EQ(popups.count("openWelcomePage"), 1);
    EXPECT_TRUE(log.has(game::LogText::giveWelcomeGift));
    // Far longer than the four-second picture wait, so only the welcome page can be holding the
    // menu scene back.
    advanceSeconds(10);
    EXPECT_FALSE(manager->IsMenuLoaded) << "the menu scene waits for the welcome page";
    // The remote reader's shortcut must not open it either while the page shows.
    EXPECT_TRUE(manager->isWelcomePageShown());

    // The page closes: the gift is taken and the launch decision runs again.
    popups.welcomeShown = false;
    // The page must be gone and the gift marked as taken before LoadFirstScene runs, or the
    // decision would meet the same conditions as at launch.
    game::Prefs::set(keys::IsGotWelcomeGift, true);
    manager->LoadFirstScene();
    // The second decision begins its own wait for the picture, counted from here.
    advanceSeconds(4.05);
    EXPECT_TRUE(manager->IsMenuLoaded);
    // Still one: the repeated decision did not open the page again.
    EXPECT_EQ(popups.count("openWelcomePage"), 1);
}

TEST_F(AdManagerLaunch, WithoutAWelcomePageTheFirstLaunchGoesOnAndLeavesTheGiftForLater) {
    welcomeTaken = false;
    // Removes the popup part before the manager starts, so there is no page to open at launch.
    game::AdManagerHooks::clearPopups(&popups);
    make();
    step();
    advanceSeconds(4.05);
    EXPECT_TRUE(manager->IsMenuLoaded);
    // Asks whether the key exists at all, so even a saved false would fail.
    EXPECT_FALSE(game::Prefs::has(keys::IsGotWelcomeGift)) << "the gift is still due once the page exists";
}

TEST_F(AdManagerLaunch, SeveralMenuRequestsLoadTheMenuSceneOnce) {
    testing_support::LogLines log;
    make();
    step();  // the launch's own request waits 4 s
    // Two more requests with shorter delays overtake the launch's own.
    manager->OpenMenuScene(0, true);
    manager->OpenMenuScene(1, true);
    // Long enough for all three requests to come due, the four-second one included.
    advanceSeconds(5);
    EXPECT_TRUE(manager->IsMenuLoaded);
    EXPECT_EQ(log.count(game::LogText::callToOpenMenuScene + std::string("1")), 1);
    // Three requests were made and one loaded the scene, which leaves two to stop.
    EXPECT_EQ(log.count(game::LogText::menuSceneLoadedBreak), 2) << "the later requests end at the check";
}

TEST_F(AdManagerLaunch, DailyRewardAndAutomaticSignInStartFromTheSecondLaunch) {
    for (int launch : {1, 2, 3}) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        freshInstall();
        // The start adds one to the saved count, so saving launch - 1 makes this run number
        // `launch`.
        game::Prefs::set(keys::SessionCount, launch - 1);
        make();
        step();
        // Two menu visits, each given its full popup delay, to separate what happens on every
        // visit from what happens once per run.
        manager->RunActions(PageType::Menu, 1, 0);
        advanceSeconds(manager->PopUpDelayTime + 0.1);
        manager->RunActions(PageType::Menu, 1, 0);
        advanceSeconds(manager->PopUpDelayTime + 0.1);
        const bool due = launch >= 2;
        // The sign-in check runs at both visits, while the daily reward opens at the first only.
        EXPECT_EQ(services.count("CheckAutoSignIn"), due ? 2 : 0);
        EXPECT_EQ(popups.count("openDailyReward"), due ? 1 : 0) << "at most once per run";
        EXPECT_EQ(manager->prompts().dailyRewardOpened, due);
    }
}

TEST_F(AdManagerLaunch, AMissingDailyRewardPopupIsTriedAgainAtTheNextMenuVisit) {
    // Makes this launch number 2, the first on which the daily reward is due.
    game::Prefs::set(keys::SessionCount, 1);
    popups.dailyRewardExists = false;
    make();
    step();
    manager->RunActions(PageType::Menu, 1, 0);
    advanceSeconds(0.5);
    EXPECT_TRUE(popups.calls.empty()) << "the popup waits PopUpDelayTime";
    // 1.1 s since the visit, which is past the delay.
    advanceSeconds(0.6);
    EXPECT_EQ(popups.count("openDailyReward (missing)"), 1);
    // A failed opening does not set the flag, and that is what lets the next visit try again.
    EXPECT_FALSE(manager->prompts().dailyRewardOpened);
    popups.dailyRewardExists = true;
    manager->RunActions(PageType::Menu, 1, 0);
    advanceSeconds(1.1);
    EXPECT_EQ(popups.count("openDailyReward"), 1);
    EXPECT_TRUE(manager->prompts().dailyRewardOpened);
}

TEST_F(AdManagerLaunch, WithoutAnAdMediationARewardedVideoFailsOnTheNextFrame) {
    // Unregistered before make(), so no ad part can answer the request.
    game::AdManagerHooks::clearMediation(&mediation);
    make();
    step();
    // Collects every call, so a second outcome would show as well as a wrong one.
    std::vector<bool> outcomes;
    manager->ShowRewardVideoWithCallback([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_TRUE(outcomes.empty()) << "never inside the call";
    step();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0]);
    // Extra frames in which a repeated callback would turn up.
    step(5);
    EXPECT_EQ(outcomes.size(), 1u) << "exactly once";
}

TEST_F(AdManagerLaunch, RewardedVideosAndRateChecksGoToTheirParts) {
    make();
    step();
    manager->settings.RotationVideoAdsList = {2};
    std::vector<bool> outcomes;
    manager->ShowRewardVideoWithCallback([&](bool ok) { outcomes.push_back(ok); });
    // Stops here if no video was requested, because pendingVideo below would then have nothing to
    // call.
    ASSERT_EQ(mediation.count("showRewardVideo Primary"), 1);
    // Plays the part of the ad finishing with success; the outcome arrives inside this call,
    // without a further frame.
    mediation.pendingVideo(true);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    int rateDone = 0;
    manager->ShowRatePopWithCallback(4, [&] { ++rateDone; });
    EXPECT_EQ(popups.count("showRatePopup 4"), 1);
    // No step in between: the continuation has already run when ShowRatePopWithCallback returns.
    EXPECT_EQ(rateDone, 1);
    game::AdManagerHooks::clearPopups(&popups);
    manager->ShowRatePopWithCallback(5, [&] { ++rateDone; });
    // The count goes from 1 to 2, so the continuation runs once per request with or without the
    // popup part.
    EXPECT_EQ(rateDone, 2) << "no popup part: nothing is due, done runs at once";
}

}  // namespace
