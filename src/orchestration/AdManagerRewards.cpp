// Rewarded videos by their own rotation, their outcome, delayed coin payments, and the rate, share
// and fish-for-a-video offers after the levels of the settings.
#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "orchestration/AdManager.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/IAPCallbacksHandler.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
constexpr int kPrimaryNetwork = 2;
constexpr int kSecondaryNetwork = 4;

bool contains(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

engine::Task answerNextFrame(std::function<void(bool)> done) {
    co_await engine::wait::nextFrame();
    if (done) done(false);
}
}  // namespace

void AdManager::RequestRewardVideo() {
    engine::logInfo("Reward ad request");
    auto* mediation = AdManagerHooks::mediation();
    if (!mediation) {
        engine::logInfo("rewarded video request: no ad mediation");
        return;
    }
    // The mediation goes over RotationVideoAdsList itself (2: primary, 4: secondary).
    try {
        mediation->requestRewardVideo();
    } catch (const std::exception& e) {
        engine::logError("Reward ad request exception=", e.what());
    }
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    engine::logInfo("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=",
                    AdIndexAtVideoRAdsList);
    auto* mediation = AdManagerHooks::mediation();
    if (!mediation) {
        engine::logWarning("Rewarded video: no ad mediation, the video counts as not watched");
        startCoroutine(answerNextFrame(std::move(SuccessCallback)));
        return;
    }
    if (videoOut_) {
        // The video on screen keeps its caller; this request did not get one.
        engine::logInfo("------------ a rewarded video is on screen: this request is ignored");
        startCoroutine(answerNextFrame(std::move(SuccessCallback)));
        return;
    }
    RewardSuccessEvent = std::move(SuccessCallback);
    showVideoTurn();
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    engine::logInfo("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=",
                    AdIndexAtVideoRAdsList);
    if (videoOut_) {
        engine::logInfo("------------ a rewarded video is on screen: this request is ignored");
        return;
    }
    VideoRewardCoins = coins;
    VideoRewardType = type;
    // Paid by the default dispatch: a pending continuation must not take this outcome.
    RewardSuccessEvent = nullptr;
    if (AdManagerHooks::mediation()) showVideoTurn();
}

void AdManager::showVideoTurn() {
    const auto& list = settings.RotationVideoAdsList;
    // Nothing shows and the request stays pending.
    if (AdIndexAtVideoRAdsList < 0 || list.empty()) return;
    if (std::size_t(AdIndexAtVideoRAdsList) >= list.size()) AdIndexAtVideoRAdsList = 0;
    const int code = list[std::size_t(AdIndexAtVideoRAdsList)];
    // Advanced before the show: a mediation may answer inside the call.
    advance(AdIndexAtVideoRAdsList, list.size());
    if (code != kPrimaryNetwork && code != kSecondaryNetwork) {
        engine::logInfo("------------ rewarded turn ", code, ": nothing shown, the request waits");
        return;
    }
    videoOut_ = true;
    const int serial = ++videoSerial_;
    std::weak_ptr<AdManager*> alive = alive_;
    AdManagerHooks::mediation()->showRewardVideoOn(
        code == kPrimaryNetwork ? AdNetworkKind::Primary : AdNetworkKind::Secondary,
        [alive, serial](bool rewarded) {
            if (auto self = alive.lock()) (*self)->videoClosed(serial, rewarded);
        });
}

void AdManager::videoClosed(int serial, bool isRewarded) {
    if (serial != videoSerial_ || !videoOut_) {
        engine::logWarning("rewarded video: a second answer for one video is dropped");
        return;
    }
    videoOut_ = false;
    VideoWatchedSuccessfully(isRewarded);
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    engine::logInfo("---- AdManager VideoWatchedSuccessfully ", isRewarded);
    if (RewardSuccessEvent) {
        auto done = std::move(RewardSuccessEvent);
        RewardSuccessEvent = nullptr;
        done(isRewarded);
        return;
    }
    IAPCallbacksHandler::VideoRewardCallback(isRewarded);
}

void AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    // Each payment has its own timer: a second one never replaces the first.
    ++coinClaimsDue_;
    invoke("AddCoinsWithDelay#" + std::to_string(++coinSchedules_), std::max(0.0f, waitTime),
           [this, coins, TypeofDesc] {
               --coinClaimsDue_;
               IAPCallbacksHandler::AddCoins(coins, TypeofDesc, RewardType::Coins);
           });
}

bool AdManager::PromptPending() const {
    const auto* popups = AdManagerHooks::popups();
    return coinClaimsDue_ > 0 || (popups && (popups->anyPromptShown() || popups->sharePromptDue()));
}

// --- Rate, share and fish-for-a-video offers.

void AdManager::ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback) {
    // The popup part decides whether the rate popup is due after this level and holds the
    // continuation until the popup closes; without it nothing can be due.
    if (auto* popups = AdManagerHooks::popups()) {
        popups->showRatePopup(LvlNo, std::move(SuccessCallback));
        return;
    }
    engine::logInfo("------------ ShowRatePopWithCallback ---------- lvlno=", LvlNo, " (no popups)");
    if (SuccessCallback) SuccessCallback();
}

void AdManager::ShowRatePopUp() {
    auto* popups = AdManagerHooks::popups();
    if (!popups || !popups->openRatePopup()) engine::logInfo("rate popup: none in the game");
}

void AdManager::ShowSharePopUp() {
    auto* popups = AdManagerHooks::popups();
    if (!popups || !popups->openSharePopup()) engine::logInfo("share popup: none in the game");
}

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    auto* popups = AdManagerHooks::popups();
    return popups && popups->CheckAndDisplayPopUp(LvlNo);
}

void AdManager::CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback SuccessCallback) {
    UpgradeSuccessEvent = std::move(SuccessCallback);
    auto* popups = AdManagerHooks::popups();
    if (popups && contains(settings.Watchvideoupgradelevelcomplete, LvlNo) &&
        popups->openUpgradeUnlock(kLevelcompeltebased))
        return;
    UpgradeUnlockPopupCheckDone();
}

void AdManager::UpgradeUnlockPopupCheckDone() {
    if (!UpgradeSuccessEvent) return;
    auto done = std::move(UpgradeSuccessEvent);
    UpgradeSuccessEvent = nullptr;
    done();
}

}  // namespace game
