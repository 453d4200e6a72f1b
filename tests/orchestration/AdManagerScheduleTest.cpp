// The interstitial schedule on the engine's clock: start delay, minimum gap, rotation, the first
// launch with ads, preloads, and the menu house-ad choice.
#include "state/LogText.h"
#include "support/AdManagerTestSupport.h"

namespace {

using adm_test::AdManagerFixture;
using game::PageType;
namespace keys = game::SavedKeys;

using AdManagerSchedule = AdManagerFixture;

// Six turns are asked for while run time is still under 60 s, and each must be refused for the
// start delay. One more request just past 60 s must then show the primary network, because a
// refused turn leaves both the rotation and LastAdShownTime alone.
TEST_F(AdManagerSchedule, NoInterstitialBeforeTheStartDelayWhateverThePage) {
    testing_support::LogLines log;
    make();
    step();
    auto& s = manager->settings;
    // With a nonzero code in the slot of each page used below, a refusal comes from the clock and
    // not from a page being switched off.
    s.AdInPages = {0, 2, 3, 4, 5, 6};
    // Four codes: had the six refused turns below moved the rotation, it would stand on the house video.
    s.RotationAdsList = {2, 4, 5, 7};
    for (PageType page :
         {PageType::LvlSelection, PageType::Upgrade, PageType::LC, PageType::PreLF, PageType::LF})
        manager->RunActions(page, 1, 0);
    step(2);
    advanceSeconds(58);
    manager->RunActions(PageType::LC, 1, 0);
    step(2);
    EXPECT_EQ(mediation.count("show Primary"), 0);
    // The starting value is minus the default gap: -90 + 90 = 0, so the minimum gap is already
    // over at time zero and the start delay alone holds the ads back.
    EXPECT_EQ(s.LastAdShownTime, -90.0f);
    // One wait line for each refused request: five pages in the loop and the second LC visit.
    EXPECT_GE(log.count(game::LogText::waitForAdDelay), 6);

    advanceSeconds(2.5);  // past 60 s of run time
    manager->RunActions(PageType::LC, 1, 0);
    step(2);
    EXPECT_EQ(mediation.count("show Primary"), 1)
        << "the rotation's first code: refused turns did not move it";
    EXPECT_EQ(house.count("showGameAd"), 0);
}

// With the first turn at T, the visit at about T+30 falls inside the 90 s gap and is refused,
// while the one at about T+91 is accepted. Codes 1 and 3 show nothing, yet they are full turns:
// they start a new gap and move the rotation on.
TEST_F(AdManagerSchedule, ASecondLevelMapVisitInsideTheGapIsRefusedAndTheRotationWaits) {
    testing_support::LogLines log;
    startedPastStartDelay();  // defaults: rotation 1, 2, 3 and a gap of 90 s
    manager->settings.AdInPages = {0, 2, 0, 0, 0, 0};
    ASSERT_EQ(manager->settings.AdDelay, 90);

    manager->RunActions(PageType::LvlSelection, 1, 0);
    step(2);
    EXPECT_TRUE(log.has(game::LogText::adsNotActivated)) << "code 1 is a turn that shows nothing";
    const float firstTurn = manager->settings.LastAdShownTime;
    // The tolerance covers the little time that passes between the turn and this check.
    EXPECT_NEAR(firstTurn, manager->runTime(), 0.05);

    advanceSeconds(30);
    // Clearing the log makes the next checks speak for this visit only, since lines from earlier
    // ones would satisfy them too.
    log.lines.clear();
    manager->RunActions(PageType::LvlSelection, 1, 0);
    step(2);
    EXPECT_TRUE(log.has(game::LogText::waitForAdDelay));
    EXPECT_EQ(manager->settings.LastAdShownTime, firstTurn);
    EXPECT_EQ(mediation.count("show Primary"), 0);

    advanceSeconds(61);  // 91 s after the first turn
    manager->RunActions(PageType::LvlSelection, 1, 0);
    step(2);
    EXPECT_EQ(mediation.count("show Primary"), 1)
        << "the second code: the refused turn did not move the rotation";
    EXPECT_EQ(mediation.count("show Secondary"), 0);

    // The next turn after the gap is the third code, which shows nothing.
    advanceSeconds(91);
    log.lines.clear();
    manager->RunActions(PageType::LvlSelection, 1, 0);
    step(2);
    EXPECT_TRUE(log.has(game::LogText::adsNotActivated)) << "code 3 is a turn that shows nothing";
    EXPECT_EQ(mediation.count("show Primary"), 1) << "the rotation moved on";
}

// Calls takeTurn() directly, without pages or show delays. The five turns go 2 (primary), 4
// (secondary), 5 (house video), 7 (no recorded call) and, after wrapping, 2 again, which gives
// three mediation calls and one house call.
TEST_F(AdManagerSchedule, TheRotationWalksItsCodesAndWraps) {
    startedPastStartDelay();
    auto& s = manager->settings;
    s.RotationAdsList = {2, 4, 5, 7};
    s.GameAdsVideoLinkList = {"v.mp4"};
    // No gap, or the turns after the first would be refused because they all come at the same
    // moment.
    s.AdDelay = 0;
    for (int turn = 0; turn < 5; ++turn) manager->interstitials().takeTurn();
    EXPECT_EQ(mediation.calls, (std::vector<std::string>{"show Primary", "show Secondary", "show Primary"}));
    EXPECT_EQ(house.calls, std::vector<std::string>{"showGameAd"});
    // Five turns over four codes: the sixth is the second code again.
    manager->interstitials().takeTurn();
    ASSERT_EQ(mediation.calls.size(), 4u);
    EXPECT_EQ(mediation.calls.back(), "show Secondary");
}

TEST_F(AdManagerSchedule, EveryScheduledShowRunsANewerOneDoesNotReplaceIt) {
    startedPastStartDelay();
    auto& s = manager->settings;
    s.AdInPages = {0, 0, 0, 4, 0, 6};
    s.RotationAdsList = {2};
    // The two shows come about one second apart, so the default gap of 90 s would refuse the
    // second.
    s.AdDelay = 0;
    s.LcAdDelay = 1;
    s.LfAdDelay = 2;
    manager->RunActions(PageType::LC, 1, 0);
    manager->RunActions(PageType::LF, 1, 0);
    advanceSeconds(2.1);
    EXPECT_EQ(mediation.count("show Primary"), 2);
}

// With ads starting from session 2, launch 1 must neither request nor show anything, and launch 2
// must do each once.
TEST_F(AdManagerSchedule, InterstitialsOnlyFromTheConfiguredLaunch) {
    for (int launch : {1, 2}) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        freshInstall();
        // The saved count is that of the launches before this one, 0 or 1, and it has to be in
        // place before the manager starts.
        game::Prefs::set(keys::SessionCount, launch - 1);
        startedPastStartDelay();
        auto& s = manager->settings;
        s.AdsStartFromSession = 2;
        s.RotationAdsList = {2};
        s.AdInPages = {0, 0, 0, 4, 0, 0};
        manager->RunActions(PageType::InGame, 1, 0);  // preload
        manager->RunActions(PageType::LC, 1, 0);
        step(2);
        const int expected = launch >= 2 ? 1 : 0;
        EXPECT_EQ(mediation.count("request Primary"), expected);
        EXPECT_EQ(mediation.count("show Primary"), expected);
        EXPECT_EQ(manager->interstitials().rotationIndex, 0);
        // In launch 1 the time keeps its negative starting value. This check tells the launches
        // apart where rotationIndex cannot, as a one-code rotation wraps back to 0 after a turn.
        EXPECT_EQ(s.LastAdShownTime > 0, launch >= 2) << "a launch before the first with ads takes no turn";
    }
}

// The first preload has 90 s of gap left and is due after 45 s. The second comes at 10 s with 80 s
// left, so it is due 40 s later, at 50 s. No request at 49.5 s proves that the first was
// cancelled, and the one request appears by 50.5 s.
TEST_F(AdManagerSchedule, APreloadInsideTheGapWaitsHalfTheRemainingTimeAndOnlyTheLatestRuns) {
    startedPastStartDelay();
    auto& s = manager->settings;
    s.RotationAdsList = {2};
    s.LastAdShownTime = float(manager->runTime());  // a turn just now, 90 s gap
    manager->interstitials().preload();
    advanceSeconds(10);
    manager->interstitials().preload();  // 80 s left: due in 40 s, the first one is cancelled
    advanceSeconds(39.5);
    EXPECT_EQ(mediation.count("request Primary"), 0);
    advanceSeconds(1);
    EXPECT_EQ(mediation.count("request Primary"), 1);
    advanceSeconds(30);
    EXPECT_EQ(mediation.count("request Primary"), 1) << "the cancelled one never runs";
    EXPECT_EQ(manager->interstitials().rotationIndex, 0) << "a preload does not move the rotation";
}

TEST_F(AdManagerSchedule, NoPreloadWithoutANetworkAndARequestFailureIsCaught) {
    testing_support::LogLines log;
    startedPastStartDelay();
    manager->settings.RotationAdsList = {2};
    net.setReachable(false);
    manager->interstitials().preload();
    step(2);
    EXPECT_TRUE(mediation.calls.empty());
    // The missing log line shows that the preload gave up before it scheduled a request, not that
    // a scheduled request failed.
    EXPECT_FALSE(log.has(game::LogText::requestAdWithDelay(1, 0)));

    net.setReachable(true);
    mediation.throwOnRequest = true;
    manager->interstitials().preload();
    // No step is needed before this check: with no gap left the request runs inside preload()
    // itself, which catches the exception and logs its text.
    EXPECT_TRUE(log.has(game::LogText::requestAdException + std::string("network gone")));
}

TEST_F(AdManagerSchedule, TheHouseVideoCodeDownloadsOnlyWhenAVideoIsListed) {
    startedPastStartDelay();
    auto& s = manager->settings;
    s.RotationAdsList = {5};
    // preloadNow() skips the wait and acts on the code the rotation stands at, here 5. With no
    // video listed there is nothing to download; with two listed, the current game ad index,
    // counted from zero, picks which one.
    manager->interstitials().preloadNow();
    EXPECT_TRUE(house.calls.empty());
    s.GameAdsVideoLinkList = {"a.mp4", "b.mp4"};
    manager->setCurrentGameAdIndex(1);
    manager->interstitials().preloadNow();
    EXPECT_EQ(house.calls, std::vector<std::string>{"downloadGameAd 1"});
}

TEST_F(AdManagerSchedule, InitialIndicesStartAtZeroAndTheSecondaryNetworkStartsAfterTheRead) {
    make();
    step();
    auto& s = manager->settings;
    s.RotationAdsList = {2, 4};
    s.RotationVideoAdsList.clear();
    // Both indices are moved off zero first, so that the zeros below prove a reset.
    manager->interstitials().rotationIndex = manager->rewardedVideos().rotationIndex = 1;
    manager->adsHandlerSettings.IsFBAdsOn = 1;
    manager->SetInitialAdIndex(false);
    EXPECT_EQ(manager->interstitials().rotationIndex, 0);
    EXPECT_EQ(manager->rewardedVideos().rotationIndex, 0) << "an empty list gives 0";
    EXPECT_EQ(manager->GameAdIndex(), 0);
    EXPECT_EQ(mediation.count("initSecondary"), 0);
    // The secondary network needs both conditions: the argument true and IsFBAdsOn set. The calls
    // before and after this one each lack one of them, so the count stays at 1.
    manager->SetInitialAdIndex(true);
    EXPECT_EQ(mediation.count("initSecondary"), 1);
    manager->adsHandlerSettings.IsFBAdsOn = 0;
    manager->SetInitialAdIndex(true);
    EXPECT_EQ(mediation.count("initSecondary"), 1);
}

// The choice moves on from the current index to the next slot that holds a picture, wrapping at
// the end. From -1 over {null, pic, null, pic} that gives 1, 3, 1, 3. When all slots are null the
// search still ends and leaves the index as it was.
TEST_F(AdManagerSchedule, TheMenuAdChoiceSkipsPicturesThatHaveNotArrived) {
    make();
    step();
    auto& s = manager->settings;
    const auto pic = adm_test::picture("/p.png");
    s.MenuAdTextures = {nullptr, nullptr};
    manager->SetCurrentMenuAdIndex();
    EXPECT_EQ(manager->menuHouseAd().currentIndex, -1) << "nothing arrived: unchanged";

    s.MenuAdTextures = {nullptr, pic, nullptr, pic};
    std::vector<int> picks;
    for (int i = 0; i < 4; ++i) {
        manager->SetCurrentMenuAdIndex();
        picks.push_back(manager->menuHouseAd().currentIndex);
    }
    EXPECT_EQ(picks, (std::vector<int>{1, 3, 1, 3}));
}

}  // namespace
