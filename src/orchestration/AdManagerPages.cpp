// The per-page decision table, the one-time usage events, page-visit counting, the session popup,
// the popup registry and the analytics report.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "orchestration/AdManager.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/MenuAdPageHandler.h"
#include "orchestration/UrlText.h"
#include "services/Network.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
constexpr int kLastNamedLevel = 9;  // levels up to this send their own one-time events

engine::Task sendUsageEvent(AdManager* self, std::string buttonRef) {
    co_await engine::wait::nextFrame();
    if (self->PhpEventUrl.empty()) {
        engine::logInfo("---- PassEvent ", buttonRef, ": no usage-event address set, not sent");
        co_return;
    }
    // The quotes belong to the address; the values are escaped so a name cannot add parameters.
    const std::string url = self->PhpEventUrl + "passedValue='" + UrlText::escape(buttonRef) +
                            "'&gameName='" + UrlText::escape(self->GameName) + "'";
    engine::logInfo("-------FinalUrl=", url);
    Network::get(url, platform::HttpKind::Text, self->lifetime(),
                 [](const platform::HttpResponse&) { engine::logInfo("---- URL Hit Successfully"); });
}
}  // namespace

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    engine::logInfo("----- RunActions pageType=", toString(CurrentPage), " Currentlevelnumber", LvlNo,
                    "::CurrentPageName", CurrentPageName);
    const auto& a = settings.AdInPages;
    switch (CurrentPage) {
        case PageType::Menu:
            if (SessionCount >= PlayServicesStartFrom) {
                engine::logInfo("------------ Call PlayServices CheckAutoSignIn");
                if (auto* services = AdManagerHooks::services())
                    services->CheckAutoSignIn();
                else
                    engine::logInfo("game services not there: no sign-in");
            }
            countPageVisit(VisitKind::Menu);
            engine::logInfo("IsMenuAdOnlyOnce=", settings.IsMenuAdOnlyOnce,
                            ":::CurrentMenuAdIndex=", CurrentMenuAdIndex,
                            ":::count=", settings.MenuAdTextures.size());
            menuHouseAd(0, IsMenuAdOpenedInMenu, settings.IsMenuAdOnlyOnce == 1);
            if (a[1] == 2 || a[2] == 3) RequestAd();
            invoke("Opensessionbasedpopups", PopUpDelayTime, [this] { Opensessionbasedpopups(); });
            RequestRewardVideo();
            eventOnce("Menu", std::string(SavedKeys::MenuEvent.name));
            break;
        case PageType::LvlSelection:
            engine::logInfo("LvlSelection currentMenuAdIndex=", CurrentMenuAdIndex);
            CurrentPageName = "LevelSelection";
            RequestRewardVideo();
            countPageVisit(VisitKind::Levels);
            if (a[1] == 2) {
                engine::logInfo("--- LS Ad");
                showAdAfter(settings.LsAdDelay);
            }
            menuHouseAd(1, IsMenuAdOpenedInLvlSelection, settings.IsMenuAdOnlyOnce == 1);
            eventOnce("LevelSelection", std::string(SavedKeys::LevelSelectionEvent.name));
            break;
        case PageType::Upgrade:
            RequestRewardVideo();
            countPageVisit(VisitKind::Upgrade);
            if (a[2] == 3) {
                engine::logInfo("--- upgrade Ad");
                // The fish page shares the level map's delay (one remote attribute sets both).
                showAdAfter(settings.LsAdDelay);
            }
            menuHouseAd(2, IsMenuAdOpenedInUpgrade, settings.IsMenuAdOnlyOnce == 1);
            eventOnce("Upgrade", std::string(SavedKeys::UpgradeEvent.name));
            break;
        case PageType::InGame:
            // Play starts: a menu house ad still waiting for its delay on the page before (the
            // player went on quickly) would open over the level; it belonged to that page.
            if (IsMenuadloaded && MenuAdPageHandler::instance) MenuAdPageHandler::instance->Close();
            RequestRewardVideo();
            if (a[3] == 4 || a[4] == 5 || a[5] == 6) RequestAd();
            if (LvlNo <= kLastNamedLevel)
                eventOnce(SavedKeys::levelStartEvent(LvlNo).name, SavedKeys::levelStartEvent(LvlNo).name);
            else
                eventOnce("Start", std::string(SavedKeys::StartEvent.name));
            break;
        case PageType::LC:
            CurrentPageName = "Complete";
            isPopUpOpened = false;
            isPopUpOpened = CheckAndDisplayPopUp(LvlNo);
            if (a[3] == 4) {
                engine::logInfo("--- LC Ad");
                showAdAfter(settings.LcAdDelay);
            }
            break;
        case PageType::LF:
            CurrentPageName = "Fail";
            if (a[5] == 6) {
                engine::logInfo("--- LF Ad");
                showAdAfter(settings.LfAdDelay);
            }
            break;
        case PageType::PreLF:
            if (a[4] == 5) {
                engine::logInfo("--- PLF Ad");
                showAdAfter(settings.PreLfAdDelay);
            }
            break;
        case PageType::LCPage:
            CurrentPageName = "Complete";
            UnlockAchievements(LvlNo);
            if (score > 0) SubmitScore(score);
            if (LvlNo <= kLastNamedLevel)
                eventOnce(SavedKeys::levelCompleteEvent(LvlNo).name,
                          SavedKeys::levelCompleteEvent(LvlNo).name);
            else
                eventOnce("Complete", std::string(SavedKeys::CompleteEvent.name));
            menuHouseAd(3, IsMenuAdOpenedInLC, true);
            // The more-games panel belongs to this page: it opens with it (and goes when play starts).
            ShowLCMoreGames();
            break;
        case PageType::LFPage:
            CurrentPageName = "Fail";
            if (LvlNo <= kLastNamedLevel)
                eventOnce(SavedKeys::levelFailEvent(LvlNo).name, SavedKeys::levelFailEvent(LvlNo).name);
            else
                eventOnce("Fail", std::string(SavedKeys::FailEvent.name));
            menuHouseAd(4, IsMenuAdOpenedInLF, true);
            break;
        case PageType::PLFToLF:
        case PageType::PLFToGame:
        case PageType::PauseReset:
            break;
    }
    reportAnalytics(CurrentPage, LvlNo);
}

void AdManager::menuHouseAd(int slot, bool& shownFlag, bool setFlag) {
    if (settings.MenuAdInPages[std::size_t(slot)] != 1 || shownFlag) return;
    const auto& textures = settings.MenuAdTextures;
    if (CurrentMenuAdIndex < 0 || std::size_t(CurrentMenuAdIndex) >= textures.size()) return;
    const RemotePicturePtr& picture = textures[std::size_t(CurrentMenuAdIndex)];
    if (!picture) return;
    auto* house = AdManagerHooks::houseAds();
    if (!house) {
        engine::logInfo("menu house ad due on slot ", slot, " but there is no menu-ad page");
        return;
    }
    house->openMenuAd(picture, CurrentMenuAdIndex);
    if (setFlag) shownFlag = true;
}

void AdManager::eventOnce(const std::string& event, const std::string& key) {
    if (Prefs::hasKey(key)) return;
    PassEvent(event);
    Prefs::setPresence(key);
}

void AdManager::PassEvent(const std::string& Buttonref) {
    engine::logInfo("---- PassEvent Buttonref=", Buttonref);
    startCoroutine(sendUsageEvent(this, Buttonref));
}

void AdManager::refreshSessionCount() {
    SessionCount = Prefs::get(SavedKeys::SessionCount, 1);
}

void AdManager::countPageVisit(VisitKind kind) {
    if (!isWifi_OR_Data_Availble()) return;
    refreshSessionCount();
    switch (kind) {
        case VisitKind::Menu:
            PageNavigateCount = Prefs::get(SavedKeys::MenuPageNavigationCount) + 1;
            Prefs::set(SavedKeys::MenuPageNavigationCount, PageNavigateCount);
            engine::logInfo("---CheckUpgradeInAppPopUp SessionCount=", SessionCount,
                            ":::pageNavigationCount=", PageNavigateCount);
            break;
        case VisitKind::Levels:
            PageNavigateCount = Prefs::get(SavedKeys::LevelsPageNavigationCount) + 1;
            Prefs::set(SavedKeys::LevelsPageNavigationCount, PageNavigateCount);
            engine::logInfo("---CheckLevelsInAppPopUp SessionCount=", SessionCount,
                            ":::pageNavigationCount=", PageNavigateCount);
            break;
        case VisitKind::Upgrade:
            PageNavigateCount = Prefs::get(SavedKeys::UpgradePageNavigationCount) + 1;
            Prefs::set(SavedKeys::UpgradePageNavigationCount, PageNavigateCount);
            engine::logInfo("---CheckUpgradeInAppPopUp SessionCount=", SessionCount,
                            ":::pageNavigationCount=", PageNavigateCount);
            break;
    }
}

void AdManager::Opensessionbasedpopups() {
    if (Sessionpopupopened || SessionCount < DailyRewardStartFromSessionCount) return;
    auto* popups = AdManagerHooks::popups();
    if (popups && popups->openDailyReward()) Sessionpopupopened = true;
}

bool AdManager::Checkanyactivepopupmethod() {
    if (!instance) return false;
    for (const auto& popup : instance->Allpopups)
        if (popup && popup->activeSelf()) return true;
    return false;
}

void AdManager::CloseAllactivepopups() {
    if (!instance) return;
    for (const auto& popup : instance->Allpopups) {
        if (!popup || !popup->activeSelf()) continue;
        popup->setActive(false);
        for (auto* closable : popup->getComponents<ClosablePopup>()) closable->closePopup();
    }
}

void AdManager::reportAnalytics(PageType page, int level) {
    engine::logInfo("SetGameAnalyticsEvent pageType=", toString(page), " level=", level);
    const char* content = nullptr;
    if (page == PageType::InGame)
        content = "Level Start";
    else if (page == PageType::LC)
        content = "Level Complete";
    else if (page == PageType::LF)
        content = "Level Fail";
    if (!content) return;
    Network::logEvent("level_start",
                      {{"level_name", "Level" + std::to_string(level)}, {"content_type", content}});
}

}  // namespace game
