// The per-page decision table: each page's row, in order, over the orchestrator's jobs.
#include "engine/core/Log.h"
#include "orchestration/AdManager.h"
#include "orchestration/MenuAdPageHandler.h"
#include "state/SavedKeys.h"

namespace game {

// One case per page type: the rows of the decision table, each step a call on a job, in the row's
// order. Kept in one function so the whole table reads in one place.
// size: the page decision table, one case per page, read top to bottom
void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    engine::logInfo("----- RunActions pageType=", toString(CurrentPage), " Currentlevelnumber", LvlNo,
                    "::CurrentPageName", CurrentPageName);
    // The menu house ad shows once per run on the menu, the level map and the fish page only when
    // the documents say so; on the result pages always once.
    const bool menuAdOnce = switchedOn(settings.IsMenuAdOnlyOnce);
    using Page = InterstitialPage;
    switch (CurrentPage) {
        case PageType::Menu:
            if (SessionCount >= PlayServicesStartFrom) forwards_.autoSignIn();
            visits_.count(PageVisits::Page::Menu);
            engine::logInfo("IsMenuAdOnlyOnce=", settings.IsMenuAdOnlyOnce,
                            ":::CurrentMenuAdIndex=", menuHouseAd_.currentIndex,
                            ":::count=", settings.MenuAdTextures.size());
            menuHouseAd_.openOn(MenuAdPage::Menu, menuAdOnce);
            // A preload for the level map or the fish page.
            if (settings.interstitialOn(Page::LevelMap) || settings.interstitialOn(Page::FishPage))
                interstitials_.preload();
            prompts_.offerDailyRewardAfter(PopUpDelayTime);
            videos_.preload();
            events_.sendOnce("Menu", SavedKeys::MenuEvent.name);
            break;
        case PageType::LvlSelection:
            engine::logInfo("LvlSelection currentMenuAdIndex=", menuHouseAd_.currentIndex);
            CurrentPageName = "LevelSelection";
            videos_.preload();
            visits_.count(PageVisits::Page::LevelMap);
            if (settings.interstitialOn(Page::LevelMap)) {
                engine::logInfo("--- LS Ad");
                interstitials_.showAfter(settings.LsAdDelay);
            }
            menuHouseAd_.openOn(MenuAdPage::LevelMap, menuAdOnce);
            events_.sendOnce("LevelSelection", SavedKeys::LevelSelectionEvent.name);
            break;
        case PageType::Upgrade:
            videos_.preload();
            visits_.count(PageVisits::Page::FishPage);
            if (settings.interstitialOn(Page::FishPage)) {
                engine::logInfo("--- upgrade Ad");
                // The fish page shares the level map's delay (one remote attribute sets both).
                interstitials_.showAfter(settings.LsAdDelay);
            }
            menuHouseAd_.openOn(MenuAdPage::FishPage, menuAdOnce);
            events_.sendOnce("Upgrade", SavedKeys::UpgradeEvent.name);
            break;
        case PageType::InGame:
            // Play starts: a menu house ad still waiting for its delay on the page before (the
            // player went on quickly) would open over the level; it belonged to that page.
            if (menuHouseAd_.pageOpen && MenuAdPageHandler::instance())
                MenuAdPageHandler::instance()->Close();
            videos_.preload();
            // A preload for the end of the level.
            if (settings.interstitialOn(Page::LevelComplete) || settings.interstitialOn(Page::PreFail) ||
                settings.interstitialOn(Page::LevelFailed))
                interstitials_.preload();
            events_.levelStarted(LvlNo);
            break;
        case PageType::LC:
            CurrentPageName = "Complete";
            prompts_.shareCheck(LvlNo);
            if (settings.interstitialOn(Page::LevelComplete)) {
                engine::logInfo("--- LC Ad");
                interstitials_.showAfter(settings.LcAdDelay);
            }
            break;
        case PageType::LF:
            CurrentPageName = "Fail";
            if (settings.interstitialOn(Page::LevelFailed)) {
                engine::logInfo("--- LF Ad");
                interstitials_.showAfter(settings.LfAdDelay);
            }
            break;
        case PageType::PreLF:
            if (settings.interstitialOn(Page::PreFail)) {
                engine::logInfo("--- PLF Ad");
                interstitials_.showAfter(settings.PreLfAdDelay);
            }
            break;
        case PageType::LCPage:
            CurrentPageName = "Complete";
            forwards_.unlockAchievements(LvlNo);
            if (score > 0) forwards_.submitScore(score);
            events_.levelCompleted(LvlNo);
            menuHouseAd_.openOn(MenuAdPage::LevelComplete, true);
            // The more-games panel belongs to this page: it opens with it (and goes when play starts).
            forwards_.showLevelCompleteMoreGames();
            break;
        case PageType::LFPage:
            CurrentPageName = "Fail";
            events_.levelFailed(LvlNo);
            menuHouseAd_.openOn(MenuAdPage::Retry, true);
            break;
        case PageType::PLFToLF:
        case PageType::PLFToGame:
        case PageType::PauseReset:
            break;
    }
    events_.reportPage(CurrentPage, LvlNo);
}

}  // namespace game
