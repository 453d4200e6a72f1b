/*
 * Runs the primary network's interstitials and rewarded video and hands a turn to the secondary
 * adapter when the primary has nothing loaded. The object registers itself as the orchestrator's
 * mediation on creation, and creates its rewarded video on start. Calls arrive through the
 * AdMediation overrides at the end, pass to the request and show methods, and the network's events
 * come back to the private handlers. A rewarded request parks its continuation in pendingVideo_,
 * and the close handler takes it out and answers it. IsRewardVideoRequested and pendingVideo_
 * together keep a second video from starting over the first.
 */
#include "orchestration/AllAdsHandler.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "orchestration/AdManager.h"
#include "orchestration/FacebookAdHandler.h"
#include "platform/PhoneBridge.h"
#include "services/Ads.h"
#include "services/ServicePlatforms.h"
#include "state/Prefs.h"

namespace game {

namespace {
// Takes the continuation by value, so the coroutine owns it across the frame wait, after the
// caller's own copy is gone.
engine::Task failNextFrame(std::function<void(bool)> done) {
    co_await engine::wait::nextFrame();
    if (done) done(false);
}

bool contains(const std::vector<int>& list, int code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}
}  // namespace

AllAdsHandler::AllAdsHandler() = default;

AllAdsHandler::~AllAdsHandler() {
    // Cleared only when it still points here, so a newer instance that has taken the slot keeps
    // it.
    if (instance_ == this) instance_ = nullptr;
    AdManagerHooks::clearMediation(this);
}

// Registration happens here and not in onStart, so other parts can find the mediation before the
// network objects exist.
void AllAdsHandler::onCreate() {
    instance_ = this;
    IsFBAdsOn = 0;
    AdManagerHooks::setMediation(this);
}

void AllAdsHandler::onStart() {
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    // Comes before the network check, so the remote values are copied even when no primary network
    // exists.
    pullRemoteSettings();
    auto* ads = Ads::primary();
    if (!ads) {
        engine::logWarning("AllAdsHandler: no primary ad network, its ads are never ready");
        return;
    }
    ads->initialize(AdmobAdUnitID);
    platform::RewardedVideoEvents e;
    e.loaded = [] { engine::logInfo("---- Admob reward video loaded"); };
    e.failedToLoad = [this](const std::string& message) { onRewardedFailed(message); };
    // Both opening and started drop an earlier grant, so a close counts as watched only when this
    // showing sent its own reward.
    e.opening = [this] { IsVideoRewarded = false; };
    e.started = [this] { IsVideoRewarded = false; };
    e.rewarded = [this](const platform::AdReward& reward) {
        engine::logInfo("---- Admob reward video rewarded type=", reward.type, " amount=", reward.amount);
        onRewarded();
    };
    e.closed = [this] { onRewardedClosed(); };
    e.leavingApp = [] { engine::logInfo("---- Admob reward video leaving the app"); };
    // The id stays 0 when no network was found above, and the load and show paths read that 0 as
    // no video.
    AdmobRewardBasedVideo = ads->createRewardedVideo(AdmobRewardID, std::move(e));
}

void AllAdsHandler::onDestroy() {
    if (auto* ads = Ads::primary()) {
        ads->destroy(AdmobInterstitial);
        ads->destroy(AdmobRewardBasedVideo);
    }
    // Zeroed so that later loaded checks answer false instead of asking the network about
    // destroyed ads.
    AdmobInterstitial = AdmobRewardBasedVideo = 0;
    if (instance_ == this) instance_ = nullptr;
    AdManagerHooks::clearMediation(this);
}

void AllAdsHandler::pullRemoteSettings() {
    if (!AdManager::instance()) return;
    const AllAdsHandlerSettings& s = AdManager::instance()->adsHandlerSettings;
    IsFBAdsOn = s.IsFBAdsOn;
    FBInterstitialID = s.FBInterstitialID;
    FBRewardedID = s.FBRewardedID;
}

// Without an orchestrator the list is empty, so a failed primary interstitial does not pass on to
// the secondary network.
std::vector<int> AllAdsHandler::rotationAdsList() {
    return AdManager::instance() ? AdManager::instance()->settings.RotationAdsList : std::vector<int>{};
}

std::string AllAdsHandler::currentPageName() {
    return AdManager::instance() ? AdManager::instance()->CurrentPageName : std::string();
}

// The key is marked whether or not an orchestrator took the event, so each key gets through here
// once.
void AllAdsHandler::sendEventOnce(const std::string& key) {
    if (Prefs::hasKey(key)) return;
    if (AdManager::instance())
        AdManager::instance()->usageEvents().send(key);
    else
        engine::logInfo("usage event ", key, ": no orchestrator, not sent");
    Prefs::setPresence(key);
}

void AllAdsHandler::showToast(const std::string& text) {
    if (AdManager::instance())
        AdManager::instance()->forwards().showToast(text);
    else if (auto* bridge = ServicePlatforms::bridge())
        bridge->ShowToastMessage(text);
    else
        engine::logInfo("toast (nowhere to show it): ", text);
}

void AllAdsHandler::InitAdTypes() {
    // Copied again because the orchestrator's values may have changed since onStart, and the
    // switch tested next must be the current one.
    pullRemoteSettings();
    if (!switchedOn(IsFBAdsOn)) return;
    if (FacebookAdHandler::instance())
        FacebookAdHandler::instance()->InitAdTypes();
    else
        engine::logWarning("AllAdsHandler: the secondary network is on but has no adapter");
}

// --- Primary interstitial.

bool AllAdsHandler::primaryInterstitialLoaded() const {
    auto* ads = Ads::primary();
    return ads && AdmobInterstitial != 0 && ads->isLoaded(AdmobInterstitial);
}

// A loaded interstitial is kept and the request ends there. One that is still loading is dropped
// and replaced by a new load.
void AllAdsHandler::RequestAdmobInterstitial() {
    if (primaryInterstitialLoaded()) return;
    auto* ads = Ads::primary();
    if (!ads) {
        engine::logWarning("Admob interstitial request: no primary ad network");
        return;
    }
    // The one it replaces would still answer; its failure must not count as this request's.
    ads->destroy(AdmobInterstitial);
    // The handlers learn their ad's id once it exists.
    auto self = std::make_shared<AdId>(0);
    platform::InterstitialEvents e;
    e.loaded = [] { engine::logInfo("---- Admob interstitial loaded"); };
    // The handlers hold the shared id, not AdmobInterstitial, because that field may already name
    // a newer ad when an old one answers.
    e.failedToLoad = [this, self](const std::string& message) { onInterstitialFailed(*self, message); };
    e.opening = [] { engine::logInfo("---- Admob interstitial opening"); };
    e.closed = [this, self] { onInterstitialClosed(*self); };
    e.leavingApp = [] { engine::logInfo("---- Admob interstitial leaving the app"); };
    AdmobInterstitial = ads->createInterstitial(AdmobAdUnitID, std::move(e));
    *self = AdmobInterstitial;
    // Loading starts only after the shared id is filled in, so a failure answered inside this call
    // already names the right ad.
    ads->load(AdmobInterstitial);
}

void AllAdsHandler::onInterstitialFailed(AdId ad, const std::string& message) {
    engine::logInfo("---- Admob interstitial failed to load: ", message);
    if (auto* ads = Ads::primary()) ads->destroy(ad);
    // If ad 5 answers while ad 7 is current, 5 is destroyed and 7 stays in the field.
    if (AdmobInterstitial == ad) AdmobInterstitial = 0;
    if (RequestNextAdInFail != 0) return;
    // Set even when no secondary load follows. Further failures then stop at the check above until
    // clearRequestNextAdInFail resets it.
    RequestNextAdInFail = 1;
    if (contains(rotationAdsList(), kSecondaryNetworkCode) && FacebookAdHandler::instance())
        FacebookAdHandler::instance()->LoadFBInterstitial();
}

void AllAdsHandler::onInterstitialClosed(AdId ad) {
    engine::logInfo("---- Admob interstitial closed");
    if (auto* ads = Ads::primary()) ads->destroy(ad);
    if (AdmobInterstitial == ad) AdmobInterstitial = 0;
}

// The secondary network gets the turn only when no primary ad is loaded; a loaded ad that refuses
// to show ends the turn. The event key carries the page name, so on page "Complete" it is
// "Admob_Normal_Complete", sent once for that page.
void AllAdsHandler::ShowAdmobInterstitial() {
    if (primaryInterstitialLoaded()) {
        if (Ads::primary()->show(AdmobInterstitial))
            sendEventOnce("Admob_Normal_" + currentPageName());
        else
            engine::logWarning("Admob interstitial could not be shown now");
        return;
    }
    if (FacebookAdHandler::instance() && FacebookAdHandler::instance()->IsInterstitialLoaded) {
        FacebookAdHandler::instance()->ShowFBInterstitial();
        return;
    }
    engine::logInfo("---- ShowAdmobInterstitial: no interstitial loaded");
}

// Serves a secondary turn when there is no secondary adapter, so it tries the primary ad alone.
void AllAdsHandler::ShowOtherInterstitialAd() {
    if (primaryInterstitialLoaded()) {
        ShowAdmobInterstitial();
        return;
    }
    engine::logInfo("------ No ads to show");
}

// --- Primary rewarded video.

bool AllAdsHandler::primaryRewardedLoaded() const {
    auto* ads = Ads::primary();
    return ads && AdmobRewardBasedVideo != 0 && ads->isLoaded(AdmobRewardBasedVideo);
}

void AllAdsHandler::RequestAdmobRewardBasedVideo() {
    if (IsRequestedAdmobRewardBasedVideo) return;
    auto* ads = Ads::primary();
    if (!ads || AdmobRewardBasedVideo == 0) {
        engine::logWarning("Admob reward video request: no primary ad network");
        return;
    }
    // Set before the load, because a failure answered inside load() clears it; setting it
    // afterwards would block later requests.
    IsRequestedAdmobRewardBasedVideo = true;
    ads->load(AdmobRewardBasedVideo);
}

// With RequestCount at 0 a failure reloads once and sets it to 1; the next failure stops here. A
// reward or a close puts it back to 0, and the cleared request flag still lets an outside request
// load again.
void AllAdsHandler::onRewardedFailed(const std::string& message) {
    engine::logInfo("---- Admob reward video failed to load: ", message);
    IsRequestedAdmobRewardBasedVideo = false;
    if (RequestCount != 0) return;
    RequestAdmobRewardBasedVideo();
    RequestCount = 1;
}

void AllAdsHandler::onRewarded() {
    IsVideoRewarded = true;
    RequestCount = 0;
    RequestAdmobRewardBasedVideo();  // still flagged as requested: ignored
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
}

void AllAdsHandler::onRewardedClosed() {
    engine::logInfo("---- Admob reward video closed, rewarded=", IsVideoRewarded);
    // Read before the reset below, which would otherwise turn a watched video into an unwatched
    // one.
    const bool watched = IsVideoRewarded;
    IsVideoRewarded = false;
    RequestCount = 0;
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    // Runs after the flags are cleared, so a continuation that asks for another video at once is
    // not turned away as if this one were still on screen.
    VideoWatchedSuccessfully(watched);
    // If the continuation has already requested a load, the request flag makes this call do
    // nothing.
    RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::ShowAdmobRewardBasedVideo() {
    if (IsRewardVideoRequested) {
        engine::logInfo("---- ShowAdmobRewardBasedVideo: a video is on screen");
        return;
    }
    if (primaryRewardedLoaded()) {
        // Raised before show() and lowered again on refusal; showRewardVideoOn reads it afterwards
        // to learn whether a video went up.
        IsRewardVideoRequested = true;
        if (!Ads::primary()->show(AdmobRewardBasedVideo)) {
            IsRewardVideoRequested = false;
            engine::logWarning("Admob reward video could not be shown now");
            showToast("--------- Video not ready to display");
            return;
        }
        sendEventOnce("Admob_Reward");
        return;
    }
    if (FacebookAdHandler::instance() && FacebookAdHandler::instance()->IsRewardLoaded) {
        FacebookAdHandler::instance()->ShowFBRewardBasedVideo();
        return;
    }
    showToast("--------- Video not ready to display");
}

// Used for a secondary turn without an adapter, so there is no other network to fall back to and
// the toast is the last step.
void AllAdsHandler::ShowOtherRewardedAd() {
    if (primaryRewardedLoaded()) {
        IsRewardVideoRequested = true;
        if (Ads::primary()->show(AdmobRewardBasedVideo)) return;
        IsRewardVideoRequested = false;
        engine::logWarning("Admob reward video could not be shown now");
    }
    showToast("Video not ready to display");
}

void AllAdsHandler::VideoWatchedSuccessfully(bool watched) {
    engine::logInfo("---- VideoWatchedSuccessfully ", watched);
    // Taken out before it is called, so the continuation can start a new video and park its own
    // callback without this call overwriting it.
    auto done = std::move(pendingVideo_);
    pendingVideo_ = nullptr;
    if (done)
        done(watched);
    else
        engine::logInfo("rewarded video closed with nobody waiting for it");
}

void AllAdsHandler::failLater(std::function<void(bool)> done) {
    // An empty continuation starts no coroutine, so callers may pass on whatever they hold.
    if (done) startCoroutine(failNextFrame(std::move(done)));
}

// --- House video.

void AllAdsHandler::ShowGameAd() {
    if (auto* house = AdManagerHooks::houseAds()) {
        // It checks the cached file and gives the turn back through showInterstitial when it cannot play.
        house->showGameAd();
        return;
    }
    engine::logWarning("ShowGameAd: no house-video player");
    ShowAdmobInterstitial();
}

// --- AdMediation.

void AllAdsHandler::requestInterstitial(AdNetworkKind network) {
    if (network == AdNetworkKind::Primary) {
        RequestAdmobInterstitial();
    } else if (FacebookAdHandler::instance()) {
        FacebookAdHandler::instance()->LoadFBInterstitial();
    } else {
        engine::logWarning("secondary interstitial request: no secondary adapter");
    }
}

void AllAdsHandler::showInterstitial(AdNetworkKind network) {
    if (network == AdNetworkKind::Primary) {
        ShowAdmobInterstitial();
    } else if (FacebookAdHandler::instance()) {
        FacebookAdHandler::instance()->ShowFBInterstitial();
    } else {
        // Without an adapter a secondary turn still shows a primary interstitial if one is loaded.
        ShowOtherInterstitialAd();
    }
}

void AllAdsHandler::initSecondaryNetwork() {
    InitAdTypes();
}

void AllAdsHandler::requestRewardVideo() {
    engine::logInfo("Reward ad request");
    const std::vector<int> list = AdManager::instance() ? AdManager::instance()->settings.RotationVideoAdsList
                                                        : std::vector<int>{kPrimaryNetworkCode};
    // Codes other than the two networks' request nothing: the list 1, 2, 3 loads just the primary
    // video, while 2, 4 asks both networks. With no orchestrator, the primary video alone is
    // requested.
    for (int code : list) {
        if (code == kPrimaryNetworkCode) RequestAdmobRewardBasedVideo();
        if (code == kSecondaryNetworkCode && FacebookAdHandler::instance())
            FacebookAdHandler::instance()->LoadFBRewardedVideo();
    }
}

void AllAdsHandler::showRewardVideo(std::function<void(bool)> done) {
    showRewardVideoOn(AdNetworkKind::Primary, std::move(done));
}

void AllAdsHandler::showRewardVideoOn(AdNetworkKind network, std::function<void(bool)> done) {
    // pendingVideo_ is also set between a primary video's reward and its close.
    if (IsRewardVideoRequested || pendingVideo_) {
        // The video on screen keeps its own caller; this one did not get a video.
        engine::logInfo("---- showRewardVideo: a video is on screen, this request counts as not watched");
        failLater(std::move(done));
        return;
    }
    // Parked before the show, because the network may report the close inside the call and the
    // continuation must already be in place.
    pendingVideo_ = std::move(done);
    if (network == AdNetworkKind::Primary)
        ShowAdmobRewardBasedVideo();
    else if (FacebookAdHandler::instance())
        FacebookAdHandler::instance()->ShowFBRewardBasedVideo();
    else
        ShowOtherRewardedAd();
    // The flag still being down means neither network put a video up, so the caller is told false
    // on the next frame. If the video opened and closed inside the call, pendingVideo_ is already
    // empty and failLater ignores it, so the caller is not answered twice. A secondary video must
    // have raised the flag by now to keep its continuation.
    if (!IsRewardVideoRequested) {
        auto notShown = std::move(pendingVideo_);
        pendingVideo_ = nullptr;
        failLater(std::move(notShown));
    }
}

}  // namespace game
