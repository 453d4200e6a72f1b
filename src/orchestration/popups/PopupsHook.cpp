/*
 * Connects the ad orchestrator to the popups through one shared object, registered while the count
 * of attached popups is above zero. It decides whether a prompt is due and opens popups through
 * their instance pointers, returning false or going on without them when one is missing. Share and
 * rate prompts are scheduled on AdManager with a delay. A rate request also carries a
 * continuation, which RatePopupCheckDone releases at most once.
 */
#include "orchestration/popups/PopupsHook.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/CoinsClaimPopHandler.h"
#include "orchestration/popups/DailyRewardPopup.h"
#include "orchestration/popups/RatePopHandler.h"
#include "orchestration/popups/SharePopHandler.h"
#include "orchestration/popups/WelcomePageHandler.h"
#include "services/Network.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
// Scheduling and the isInvoking query in sharePromptDue must use the same name, or a waiting share
// prompt would not be found.
constexpr const char* kShareInvoke = "PopupsHook.ShowSharePopUp";

bool listed(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

PopupsHook& PopupsHook::get() {
    static PopupsHook hook;
    return hook;
}

void PopupsHook::attach() {
    PopupsHook& hook = get();
    // The old count is tested: the first popup moves it from 0 to 1 and registers the hook, a
    // second moves it from 1 to 2 and changes nothing else.
    if (hook.attached_++ == 0) AdManagerHooks::setPopups(&hook);
}

void PopupsHook::detach() {
    PopupsHook& hook = get();
    // Keeps an unmatched detach from taking the count below zero, which would stop the next attach
    // from registering.
    if (hook.attached_ == 0) return;
    if (--hook.attached_ == 0) {
        AdManagerHooks::clearPopups(&hook);
        // The popups go with the run: a continuation left behind belongs to a level that is going
        // too, so it is dropped rather than run into objects being torn down.
        if (hook.rateDone_) engine::logWarning("rate popup gone: its pending continuation is dropped");
        hook.rateDone_ = nullptr;
    }
}

void PopupsHook::openWelcomePage() {
    if (WelcomePageHandler::instance()) {
        WelcomePageHandler::instance()->Open();
        return;
    }
    // No page to ask for consent: going on is better than a launch that never ends.
    engine::logError("welcome page missing: going on to the menu scene without consent");
    // A menu that is already loaded is not opened a second time.
    if (AdManager* manager = AdManager::instance(); manager && !manager->IsMenuLoaded)
        manager->OpenMenuScene(0, false);
}

bool PopupsHook::anyPromptShown() const {
    auto shown = [](const auto* popup) { return popup && popup->gameObject().activeInHierarchy(); };
    return shown(WelcomePageHandler::instance()) || shown(DailyRewardPopup::instance()) ||
           shown(RatePopHandler::instance()) || shown(SharePopHandler::instance()) ||
           shown(CoinsClaimPopHandler::instance());
}

bool PopupsHook::sharePromptDue() const {
    AdManager* manager = AdManager::instance();
    return manager && manager->isInvoking(kShareInvoke);
}

bool PopupsHook::isWelcomePageShown() const {
    WelcomePageHandler* page = WelcomePageHandler::instance();
    // Asks for the object's own active flag, whereas anyPromptShown asks about the whole
    // hierarchy.
    return page && page->gameObject().activeSelf();
}

bool PopupsHook::openDailyReward() {
    if (!DailyRewardPopup::instance()) return false;
    DailyRewardPopup::instance()->EnableDailyrewardpopup();
    return true;
}

bool PopupsHook::CheckAndDisplayPopUp(int level) {
    AdManager* manager = AdManager::instance();
    if (!manager || !Network::isReachable() || !listed(manager->settings.SharingPopInLevels, level) ||
        Prefs::get(SavedKeys::IsFBShared))
        return false;
    // A true result means the popup is scheduled, not yet on screen; it opens after
    // PopUpDelayTime, provided its instance exists by then.
    manager->invoke(kShareInvoke, manager->PopUpDelayTime, [this] { openSharePopup(); });
    return true;
}

void PopupsHook::showRatePopup(int level, std::function<void()> done) {
    engine::logInfo("------------ ShowRatePopWithCallback ---------- lvlno=", level);
    // Only one continuation waits at a time; an older one is released first so none is lost.
    RatePopupCheckDone();
    rateDone_ = std::move(done);
    AdManager* manager = AdManager::instance();
    // The manager is tested first because its settings are read later in the same expression. One
    // failed condition is enough to run the continuation at once.
    const bool due = manager && RatePopHandler::instance() && Network::isReachable() &&
                     listed(manager->settings.RatingPopInLevels, level) && !Prefs::get(SavedKeys::IsRated);
    if (!due) {
        RatePopupCheckDone();
        return;
    }
    // The popup may have gone during the delay, so its instance is looked up again; if it cannot
    // open, the continuation runs here and the flow goes on. If it opens, the continuation keeps
    // waiting for RatePopupCheckDone.
    manager->invoke("PopupsHook.ShowRatePopUp", manager->PopUpDelayTime, [this] {
        if (!openRatePopup()) RatePopupCheckDone();
    });
}

void PopupsHook::RatePopupCheckDone() {
    if (!rateDone_) return;
    // The continuation is moved out and the member cleared before the call, because done may
    // itself ask for another rate popup. Clearing afterwards would wipe the new continuation, and
    // leaving the member set could run the old one twice.
    auto done = std::move(rateDone_);
    rateDone_ = nullptr;
    done();
}

bool PopupsHook::openRatePopup() {
    if (!RatePopHandler::instance()) return false;
    RatePopHandler::instance()->Open();
    return true;
}

bool PopupsHook::openSharePopup() {
    if (!SharePopHandler::instance()) return false;
    SharePopHandler::instance()->Open();
    return true;
}

bool PopupsHook::openCoinClaim(int coins, RewardDescType what) {
    // The result tells the caller whether a popup took the coins; a missing popup or an amount of
    // 0 or less gives false.
    if (!CoinsClaimPopHandler::instance() || coins <= 0) return false;
    CoinsClaimPopHandler::instance()->Open(coins, what);
    return true;
}

bool PopupsHook::openUpgradeUnlock(UpgradeUnlockMode mode) {
    engine::logInfo("upgrade offer (type ", int(mode), "): nothing to offer, not opened");
    return false;
}

void PopupsHook::payCoinsLater(int coins, RewardDescType desc) {
    if (AdManager* manager = AdManager::instance())
        manager->coinRewards().payLater(kRewardDelaySeconds, coins, desc);
    else
        engine::logWarning("no orchestrator: the reward of ", coins, " coins is not given");
}

}  // namespace game
