// The per-page decision table: which page shows or preloads an interstitial for a set of switches,
// the menu house ad, the one-time usage events and the analytics report.
#include <map>

#include "state/LogText.h"
#include "support/AdManagerTestSupport.h"

namespace {

using adm_test::AdManagerFixture;
using game::PageType;
namespace keys = game::SavedKeys;

using AdManagerPages = AdManagerFixture;

// Calls RunActions for one page at a time and checks what that page sets off: interstitials, the
// menu house ad, usage events, analytics and visit counts. The fakes behind the fixture record
// calls, so a test sets its switches, runs a page, lets frames or game time pass and then reads
// the records and saved keys. Ad settings are written after the manager has started, and table
// tests begin a row with freshInstall so that stored keys and counts do not carry over. Two tests
// loop over this list, so a new page is covered there once it is added here.
constexpr PageType kAllPages[] = {
    PageType::Menu,      PageType::LvlSelection, PageType::Upgrade, PageType::InGame,
    PageType::LC,        PageType::LF,           PageType::PreLF,   PageType::PLFToLF,
    PageType::PLFToGame, PageType::PauseReset,   PageType::LCPage,  PageType::LFPage,
};

// A slot of AdInPages is on when it holds its own position plus one: slot 1 needs 2 for the level
// map, slot 2 needs 3 for the fish page, and slots 3 to 5 need 4, 5 and 6 for LC, PreLF and LF.
// The last row shifts the numbers by one place and so turns everything off.
TEST_F(AdManagerPages, EachSwitchShowsAnInterstitialOnItsOwnPageAndPreloadsFromTheRightOnes) {
    struct Row {
        const char* name;
        std::array<int, 6> pages;
        std::vector<PageType> shows;
        std::vector<PageType> preloads;
    };
    // The request comes from a page before the one that shows: Menu preloads for the level map and
    // fish page, InGame for the end-of-level pages. In the third row, 3 turns on Upgrade, so Menu
    // preloads, and 5 turns on PreLF, so InGame preloads too.
    const Row rows[] = {
        {"defaults 1_0_0_4_0_6", {1, 0, 0, 4, 0, 6}, {PageType::LC, PageType::LF}, {PageType::InGame}},
        {"level map only 0_2_0_0_0_0", {0, 2, 0, 0, 0, 0}, {PageType::LvlSelection}, {PageType::Menu}},
        {"fish page and pre-fail 0_0_3_0_5_0",
         {0, 0, 3, 0, 5, 0},
         {PageType::Upgrade, PageType::PreLF},
         {PageType::Menu, PageType::InGame}},
        {"all off", {0, 0, 0, 0, 0, 0}, {}, {}},
        {"wrong numbers are off 2_3_4_5_6_1", {2, 3, 4, 5, 6, 1}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshInstall();
        startedPastStartDelay();
        manager->settings.AdInPages = row.pages;
        // With a single code in the rotation the network cannot change between pages, so shows and
        // requests can be counted under Primary alone.
        manager->settings.RotationAdsList = {2};
        for (PageType page : kAllPages) {
            SCOPED_TRACE(std::string(game::toString(page)));
            mediation.calls.clear();
            // One run visits the whole list, so the last show is pushed far into the past before
            // each page. Otherwise the show on LC could affect the one expected on LF in the
            // defaults row.
            manager->settings.LastAdShownTime = -1000;
            manager->RunActions(page, 3, 5);
            // The show is scheduled rather than made inside RunActions, so the counts are read
            // after settling.
            settle();
            const bool shows = std::find(row.shows.begin(), row.shows.end(), page) != row.shows.end();
            const bool preloads =
                std::find(row.preloads.begin(), row.preloads.end(), page) != row.preloads.end();
            // The exact count catches a double show as well as a missing one.
            EXPECT_EQ(mediation.count("show Primary"), shows ? 1 : 0);
            EXPECT_EQ(mediation.count("request Primary"), preloads ? 1 : 0);
        }
    }
}

// The delay of 2 is checked from both sides: nothing at 1.9 seconds, nothing after 5 more seconds
// at time scale 0, and one show when 0.2 more brings game time to 2.1.
TEST_F(AdManagerPages, AnInterstitialWaitsItsPagesDelayInGameTime) {
    struct Row {
        PageType page;
        std::array<int, 6> pages;
        // A pointer to member lets a row name the setting that governs its page. The level map and
        // the fish page name the same one.
        float game::AdManagerSettings::*delay;
    };
    const Row rows[] = {
        {PageType::LvlSelection, {0, 2, 0, 0, 0, 0}, &game::AdManagerSettings::LsAdDelay},
        {PageType::Upgrade, {0, 0, 3, 0, 0, 0}, &game::AdManagerSettings::LsAdDelay},
        {PageType::LC, {0, 0, 0, 4, 0, 0}, &game::AdManagerSettings::LcAdDelay},
        {PageType::PreLF, {0, 0, 0, 0, 5, 0}, &game::AdManagerSettings::PreLfAdDelay},
        {PageType::LF, {0, 0, 0, 0, 0, 6}, &game::AdManagerSettings::LfAdDelay},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(game::toString(row.page)));
        freshInstall();
        startedPastStartDelay();
        manager->settings.AdInPages = row.pages;
        manager->settings.RotationAdsList = {2};
        // At 50 the Upgrade row would still show nothing at 2.1 seconds, so that row fails if its
        // delay is taken from this field.
        manager->settings.UpgradeAdDelay = 50;  // stored, but the fish page uses the level map's
        manager->settings.*row.delay = 2;
        manager->RunActions(row.page, 3, 0);
        advanceSeconds(1.9);
        EXPECT_EQ(mediation.count("show Primary"), 0);
        engine().clock().setTimeScale(0);
        advanceSeconds(5);
        EXPECT_EQ(mediation.count("show Primary"), 0) << "paused game time holds the schedule";
        engine().clock().setTimeScale(1);
        advanceSeconds(0.2);
        EXPECT_EQ(mediation.count("show Primary"), 1);
    }
}

// The pages run one after another on one manager without clearing the records, so the totals at
// the end also cover what the other pages must not do. For example, the single rewarded video
// request is the total over five page calls.
TEST_F(AdManagerPages, PagesRecordTheNameUsedInAdAnalyticsAndAskThePartsTheirRowNames) {
    startedPastStartDelay();
    popups.shareDue = true;
    manager->RunActions(PageType::LvlSelection, 2, 0);
    EXPECT_EQ(manager->CurrentPageName, "LevelSelection");
    manager->RunActions(PageType::LC, 2, 0);
    EXPECT_EQ(manager->CurrentPageName, "Complete");
    EXPECT_TRUE(manager->prompts().sharePopupScheduled);
    EXPECT_EQ(popups.count("CheckAndDisplayPopUp 2"), 1);
    manager->RunActions(PageType::LF, 2, 0);
    EXPECT_EQ(manager->CurrentPageName, "Fail");

    manager->RunActions(PageType::LCPage, 6, 120);
    manager->RunActions(PageType::LCPage, 7, 0);
    // Comparing the whole list fixes the order, achievement before score, and shows that the three
    // earlier pages made no service calls.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"Check_UnlockAchievement 6", "SubmitScore 120",
                                                        "Check_UnlockAchievement 7"}))
        << "a score of 0 is not submitted";
    EXPECT_EQ(mediation.count("requestRewardVideo"), 1) << "the level map asks for a rewarded video";
}

// A saved key marks an event as used, and later visits that map to the same key send nothing.
TEST_F(AdManagerPages, OneTimeEventsGoOutOncePerInstallWithEscapedValues) {
    make();
    manager->usageEvents().address = "https://events.example/hit.php?";
    manager->usageEvents().gameName = "Pin&fish='x'";
    step();
    // The quotes around the values stay literal while the game name is percent-encoded: & becomes
    // %26, = becomes %3D and ' becomes %27. Unescaped, the & in the name would start a new query
    // parameter.
    const std::string complete3 =
        "https://events.example/hit.php?passedValue='3_Complete'&gameName='Pin%26fish%3D%27x%27'";
    const std::string complete10 =
        "https://events.example/hit.php?passedValue='Complete'&gameName='Pin%26fish%3D%27x%27'";
    // Nine calls lead to two requests: level 3 has an event of its own, while levels 10 and 11
    // both map to the plain Complete event.
    for (int i = 0; i < 3; ++i) {
        manager->RunActions(PageType::LCPage, 3, 0);
        manager->RunActions(PageType::LCPage, 10, 0);
        manager->RunActions(PageType::LCPage, 11, 0);
        // Frames pass inside the loop so that a round's request has gone out before the next round
        // tries again.
        step(2);
    }
    EXPECT_EQ(http.requestCount(complete3), 1);
    EXPECT_EQ(http.requestCount(complete10), 1) << "levels above 9 share one event";
    EXPECT_TRUE(game::Prefs::has(keys::levelCompleteEvent(3)));
    EXPECT_TRUE(game::Prefs::has(keys::CompleteEvent));
    EXPECT_EQ(http.requests().size(), 2u);
}

// Levels up to 9 use the numbered event name as the key too, such as 9_Start. From 10 on the
// number is dropped and the key gains a suffix: level 12 sends Start and stores StartEvent.
TEST_F(AdManagerPages, EachPageSendsItsOwnEventUnderItsOwnKey) {
    struct Row {
        PageType page;
        int level;
        std::string event;
        std::string key;
    };
    const Row rows[] = {
        {PageType::Menu, 1, "Menu", "MenuEvent"},
        {PageType::LvlSelection, 1, "LevelSelection", "LevelSelectionEvent"},
        {PageType::Upgrade, 1, "Upgrade", "UpgradeEvent"},
        {PageType::InGame, 9, "9_Start", "9_Start"},
        {PageType::InGame, 12, "Start", "StartEvent"},
        {PageType::LFPage, 4, "4_Fail", "4_Fail"},
        {PageType::LFPage, 10, "Fail", "FailEvent"},
        {PageType::LCPage, 1, "1_Complete", "1_Complete"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event);
        freshInstall();
        make();
        // The game name is not set here, so the expected address carries the default, Pinfish.
        manager->usageEvents().address = "http://e/?";
        step();
        manager->RunActions(row.page, row.level, 0);
        step(2);
        EXPECT_EQ(http.requestCount("http://e/?passedValue='" + row.event + "'&gameName='Pinfish'"), 1);
        EXPECT_TRUE(game::Prefs::hasKey(row.key));
        // The same page and level again must add nothing to the request total.
        manager->RunActions(row.page, row.level, 0);
        step(2);
        EXPECT_EQ(http.requests().size(), 1u) << "once";
    }
}

// The key is stored even though nothing was sent, which is why the second Menu visit adds no
// second log line.
TEST_F(AdManagerPages, WithoutAnEventAddressTheEventIsLoggedAndNotSentButStillOnlyOnce) {
    testing_support::LogLines log;
    make();
    manager->usageEvents().address.clear();
    step();
    manager->RunActions(PageType::Menu, 1, 0);
    manager->RunActions(PageType::Menu, 1, 0);
    step(2);
    EXPECT_TRUE(http.requests().empty());
    EXPECT_EQ(log.count(game::LogText::passEvent + std::string("Menu")), 1);
    EXPECT_TRUE(game::Prefs::has(keys::MenuEvent));
}

TEST_F(AdManagerPages, TheAnalyticsReportNamesTheLevelForStartCompleteAndFailOnly) {
    make();
    step();
    // All three pages send the same event name, level_start, and differ in content_type. Pages
    // outside this map must send no event at all, and that includes LCPage and LFPage.
    const std::map<PageType, std::string> content = {
        {PageType::InGame, "Level Start"}, {PageType::LC, "Level Complete"}, {PageType::LF, "Level Fail"}};
    for (PageType page : kAllPages) {
        SCOPED_TRACE(std::string(game::toString(page)));
        // Cleared per page, so the count and parameters below belong to this page's event.
        analytics.clear();
        manager->RunActions(page, 12, 0);
        auto it = content.find(page);
        if (it == content.end()) {
            EXPECT_TRUE(analytics.events().empty());
            continue;
        }
        ASSERT_EQ(analytics.count("level_start"), 1);
        EXPECT_EQ(analytics.parameter("level_start", "level_name"), "Level12");
        EXPECT_EQ(analytics.parameter("level_start", "content_type"), it->second);
    }
}

// IsMenuAdOnlyOnce governs the menu, level map and fish page. The complete and retry pages show
// once per run whatever its value.
TEST_F(AdManagerPages, TheMenuHouseAdShowsOncePerRunOrOnEveryMenuVisitButOnceOnTheCompletePage) {
    for (int onlyOnce : {1, 0}) {
        SCOPED_TRACE("IsMenuAdOnlyOnce " + std::to_string(onlyOnce));
        freshInstall();
        make();
        step();
        manager->settings.IsMenuAdOnlyOnce = onlyOnce;
        manager->settings.MenuAdInPages = {1, 1, 1, 1, 1};
        manager->settings.MenuAdTextures = {adm_test::picture("/a.png"), adm_test::picture("/b.png")};
        manager->menuHouseAd().currentIndex = 1;
        for (int visit = 0; visit < 3; ++visit) {
            manager->RunActions(PageType::Menu, 1, 0);
            manager->RunActions(PageType::LvlSelection, 1, 0);
            manager->RunActions(PageType::Upgrade, 1, 0);
            manager->RunActions(PageType::LCPage, 1, 0);
            manager->RunActions(PageType::LFPage, 1, 0);
        }
        // Over three visits this gives 3 + 2 = 5 openings with the switch on and 9 + 2 = 11 with
        // it off.
        const int menuPages = onlyOnce ? 3 : 9;  // menu, level map, fish page
        EXPECT_EQ(house.count("openMenuAd 1"), menuPages + 2) << "complete and retry pages once per run";
        EXPECT_TRUE(manager->menuHouseAd().wasShownOn(game::MenuAdPage::LevelComplete));
        EXPECT_TRUE(manager->menuHouseAd().wasShownOn(game::MenuAdPage::Retry));
        // With the switch off the Menu page is not marked as shown, which leaves it free to open
        // again.
        EXPECT_EQ(manager->menuHouseAd().wasShownOn(game::MenuAdPage::Menu), onlyOnce == 1);
    }
}

// A refused attempt must not use up the page's showing, so the valid visit at the end still opens
// the ad after three refusals on Menu.
TEST_F(AdManagerPages, TheMenuHouseAdNeedsItsSwitchAndAnArrivedPicture) {
    make();
    step();
    auto& s = manager->settings;
    s.MenuAdInPages = {1, 0, 0, 0, 0};
    s.MenuAdTextures = {adm_test::picture("/a.png"), nullptr};

    // An index of -1 means there is no picture to show; it must be refused before the list is
    // read.
    manager->menuHouseAd().currentIndex = -1;
    manager->RunActions(PageType::Menu, 1, 0);
    manager->menuHouseAd().currentIndex = 1;  // that picture has not arrived
    manager->RunActions(PageType::Menu, 1, 0);
    manager->menuHouseAd().currentIndex = 5;  // outside the list
    manager->RunActions(PageType::Menu, 1, 0);
    // Index 0 has a picture, so on the level map the switch alone holds the ad back.
    manager->menuHouseAd().currentIndex = 0;
    manager->RunActions(PageType::LvlSelection, 1, 0);  // switch off there
    EXPECT_TRUE(house.calls.empty());
    EXPECT_FALSE(manager->menuHouseAd().wasShownOn(game::MenuAdPage::Menu));

    manager->RunActions(PageType::Menu, 1, 0);
    EXPECT_EQ(house.count("openMenuAd 0"), 1);
}

// Offline visits are dropped, not added later: the two made without a network leave the final
// counts at 1, 2 and 1.
TEST_F(AdManagerPages, VisitsAreCountedOnlyWithANetwork) {
    make();
    step();
    net.setReachable(false);
    manager->RunActions(PageType::Menu, 1, 0);
    manager->RunActions(PageType::LvlSelection, 1, 0);
    EXPECT_EQ(game::Prefs::get(keys::MenuPageNavigationCount), 0);
    EXPECT_EQ(game::Prefs::get(keys::LevelsPageNavigationCount), 0);
    net.setReachable(true);
    manager->RunActions(PageType::Menu, 1, 0);
    manager->RunActions(PageType::LvlSelection, 1, 0);
    manager->RunActions(PageType::LvlSelection, 1, 0);
    manager->RunActions(PageType::Upgrade, 1, 0);
    EXPECT_EQ(game::Prefs::get(keys::MenuPageNavigationCount), 1);
    EXPECT_EQ(game::Prefs::get(keys::LevelsPageNavigationCount), 2);
    EXPECT_EQ(game::Prefs::get(keys::UpgradePageNavigationCount), 1);
    // Upgrade was visited last, so this holds its count of 1 and not the level map's 2.
    EXPECT_EQ(manager->pageVisits().lastCount, 1) << "the last count computed";
}

}  // namespace
