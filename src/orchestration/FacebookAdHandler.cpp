/*
 * Loads and shows the secondary network's interstitials and rewarded videos, handing over to
 * AllAdsHandler when none is ready. Each load creates an ad object, and the network's callbacks
 * later change the flags and ids that the show methods test. Interstitials are told apart by id,
 * since a new one may load while another is on screen; rewarded videos follow one state that
 * allows a single ad at a time. The placements and the IsRewardVideoRequested lock live in
 * AllAdsHandler.
 */
#include "orchestration/FacebookAdHandler.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "orchestration/AllAdsHandler.h"
#include "services/Ads.h"
#include "state/LogText.h"

namespace game {

FacebookAdHandler::FacebookAdHandler() = default;

FacebookAdHandler::~FacebookAdHandler() {
    if (instance_ == this) instance_ = nullptr;
}

void FacebookAdHandler::onCreate() {
    instance_ = this;
    IsInterstitialLoaded = false;
    IsRewardLoaded = false;
}

void FacebookAdHandler::onDestroy() {
    disposeInterstitial();
    disposeRewarded();
    engine::logInfo(LogText::facebookAdHandlerDestroyed);
    if (instance_ == this) instance_ = nullptr;
}

void FacebookAdHandler::InitAdTypes() {
    if (auto* ads = Ads::secondary()) {
        if (!ads->initialized()) ads->initialize("");
    } else {
        engine::logWarning("FacebookAdHandler: no secondary ad network");
    }
}

void FacebookAdHandler::disposeInterstitial() {
    if (auto* ads = Ads::secondary()) ads->destroy(interstitialAd);
    interstitialAd = 0;
    IsInterstitialLoaded = false;
}

void FacebookAdHandler::disposeRewarded() {
    if (auto* ads = Ads::secondary()) ads->destroy(rewardedVideoAd);
    rewardedVideoAd = 0;
    IsRewardLoaded = false;
    rewardedState_ = Rewarded::None;
}

// --- Interstitial.

void FacebookAdHandler::LoadFBInterstitial() {
    if (IsInterstitialLoaded) return;
    auto* ads = Ads::secondary();
    if (!ads) {
        engine::logWarning("FB interstitial request: no secondary ad network");
        return;
    }
    // One on screen is disposed when it closes; any other is replaced.
    if (interstitialAd != 0 && interstitialAd != interstitialOnScreen_) ads->destroy(interstitialAd);
    interstitialAd = 0;
    // The remote reader may have replaced the placement since the start.
    if (AllAdsHandler::instance()) AllAdsHandler::instance()->pullRemoteSettings();
    const std::string placement =
        AllAdsHandler::instance() ? AllAdsHandler::instance()->FBInterstitialID : "";
    // The id exists only after createInterstitial returns, so the callbacks share a cell that is
    // filled in afterwards. If ad 7 was replaced by ad 8, a late loaded event of 7 compares 7 with
    // 8 and leaves the flag alone.
    auto self = std::make_shared<AdId>(0);
    platform::InterstitialEvents e;
    e.loaded = [this, self] {
        if (*self == interstitialAd) IsInterstitialLoaded = true;
    };
    // Passes a failure on to the primary network when the rotation lists its code.
    // RequestNextAdInFail goes from 0 to 1 here, so further failures stop at the check until it is
    // set back to 0.
    e.failedToLoad = [](const std::string& message) {
        engine::logInfo("FBInterstitial ad failed to load with error: ", message);
        AllAdsHandler* primary = AllAdsHandler::instance();
        if (!primary || primary->RequestNextAdInFail != 0) return;
        primary->RequestNextAdInFail = 1;
        const auto list = AllAdsHandler::rotationAdsList();
        if (std::find(list.begin(), list.end(), kPrimaryNetworkCode) != list.end())
            primary->RequestAdmobInterstitial();
    };
    // Acts on its own id, not on interstitialAd: if 8 was loaded while 7 was on screen, closing 7
    // destroys 7 and leaves 8 ready to show.
    e.closed = [this, self] {
        if (auto* network = Ads::secondary()) network->destroy(*self);
        if (interstitialOnScreen_ == *self) interstitialOnScreen_ = 0;
        if (interstitialAd == *self) interstitialAd = 0;
    };
    interstitialAd = ads->createInterstitial(placement, std::move(e));
    *self = interstitialAd;
    // Loading starts only once the cell holds the id, or an early loaded event would not match.
    ads->load(interstitialAd);
}

void FacebookAdHandler::ShowFBInterstitial() {
    auto* ads = Ads::secondary();
    if (IsInterstitialLoaded && ads) {
        if (!ads->show(interstitialAd)) {
            engine::logWarning("FB interstitial could not be shown now");
            return;
        }
        IsInterstitialLoaded = false;
        interstitialOnScreen_ = interstitialAd;
        AllAdsHandler::sendEventOnce("FB_Normal_" + AllAdsHandler::currentPageName());
        return;
    }
    if (AllAdsHandler::instance())
        AllAdsHandler::instance()->ShowOtherInterstitialAd();
    else
        engine::logInfo("------ No ads to show");
}

// --- Rewarded video.

void FacebookAdHandler::LoadFBRewardedVideo() {
    if (IsRewardLoaded) return;
    // Every page asks for a preload: one loading goes on, one on screen must still report its close.
    if (rewardedState_ != Rewarded::None) return;
    auto* ads = Ads::secondary();
    if (!ads) {
        engine::logWarning("FB reward video request: no secondary ad network");
        return;
    }
    // A failed load sets the state back to None but keeps its ad object, which is freed here
    // before a new one is made.
    disposeRewarded();
    // The remote reader may have replaced the placement since the start.
    if (AllAdsHandler::instance()) AllAdsHandler::instance()->pullRemoteSettings();
    const std::string placement = AllAdsHandler::instance() ? AllAdsHandler::instance()->FBRewardedID : "";
    platform::RewardedVideoEvents e;
    e.loaded = [this] {
        IsRewardLoaded = true;
        rewardedState_ = Rewarded::Loaded;
    };
    e.failedToLoad = [this](const std::string& message) {
        engine::logInfo("FB reward video failed to load with error: ", message);
        rewardedState_ = Rewarded::None;
    };
    // Cleanup comes before the report: with the lock released and the state back at None, code run
    // by VideoWatchedSuccessfully can ask for the next video at once.
    e.closed = [this] {
        engine::logInfo("FB reward video closed");
        if (AllAdsHandler::instance()) AllAdsHandler::instance()->IsRewardVideoRequested = false;
        disposeRewarded();
        if (AllAdsHandler::instance()) AllAdsHandler::instance()->VideoWatchedSuccessfully(true);
    };
    e.validationSucceeded = [] { engine::logInfo("FB reward video: server-side validation succeeded"); };
    e.validationFailed = [](const std::string& message) {
        engine::logInfo("FB reward video: server-side validation failed: ", message);
    };
    rewardedVideoAd = ads->createRewardedVideo(placement, std::move(e));
    // Set before load, so an event fired from inside that call is not overwritten by Loading.
    rewardedState_ = Rewarded::Loading;
    ads->load(rewardedVideoAd);
}

void FacebookAdHandler::ShowFBRewardBasedVideo() {
    AllAdsHandler* primary = AllAdsHandler::instance();
    if (primary && primary->IsRewardVideoRequested) {
        engine::logInfo("-------- ShowFBRewardBasedVideo is returning ISRewardVideoRequested true");
        return;
    }
    auto* ads = Ads::secondary();
    if (IsRewardLoaded && ads) {
        // The lock is taken before showing and given back on a refusal; left on, it would turn
        // away later calls at the top.
        if (primary) primary->IsRewardVideoRequested = true;
        if (!ads->show(rewardedVideoAd)) {
            if (primary) primary->IsRewardVideoRequested = false;
            engine::logWarning("FB reward video could not be shown now");
            AllAdsHandler::showToast("Video not ready to display");
            return;
        }
        IsRewardLoaded = false;
        // Until the close event, this state makes LoadFBRewardedVideo return, which keeps it from
        // disposing the video being watched.
        rewardedState_ = Rewarded::OnScreen;
        AllAdsHandler::sendEventOnce("FB_Reward");
        return;
    }
    if (primary)
        primary->ShowOtherRewardedAd();
    else
        AllAdsHandler::showToast("Video not ready to display");
}

}  // namespace game
