#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "orchestration/AdManagerHooks.h"
#include "platform/AdNetwork.h"

namespace engine {}  // namespace engine

namespace game {

// The primary ad network's adapter (code 2 of the rotation lists) and the orchestrator's ad
// mediation: loads and shows primary interstitials and rewarded videos, falls back to the secondary
// network (FacebookAdHandler) when its own ad is not ready or fails, and reports how a rewarded
// video ended. One per run, on the orchestrator's object in the launch scene; reached through `instance()`.
class AllAdsHandler : public engine::Component, public AdMediation {
  public:
    AllAdsHandler();
    ~AllAdsHandler() override;
    static AllAdsHandler* instance() { return instance_; }

    using AdId = platform::AdNetwork::AdId;

    AdId AdmobInterstitial = 0;                     // the current primary interstitial (0: none)
    AdId AdmobRewardBasedVideo = 0;                 // the primary network's shared rewarded video
    std::string AdmobAdUnitID;                      // scene setting; also the primary SDK's initialisation id
    std::string AdmobRewardID;                      // scene setting
    bool IsRequestedAdmobRewardBasedVideo = false;  // a primary rewarded video is loading or loaded
    bool IsRewardVideoRequested = false;            // a rewarded video (either network) is on screen
    bool IsVideoRewarded = false;                   // the primary video on screen granted its reward
    int RequestNextAdInFail = 0;                    // 1 after one cross-network interstitial fallback
    int IsFBAdsOn = 0;                              // 1: the secondary network is on (remote)
    std::string FBInterstitialID;
    std::string FBRewardedID;
    int RequestCount = 0;  // 1 after one automatic reload of a failed primary rewarded video

    void InitAdTypes();
    void RequestAdmobInterstitial();
    void ShowAdmobInterstitial();
    void RequestAdmobRewardBasedVideo();
    void ShowAdmobRewardBasedVideo();
    // The house-video turn: the house-ad part (VideoController) plays its cached video, else this
    // turn shows the loaded primary interstitial, else the loaded secondary one, else nothing.
    void ShowGameAd();
    void ShowOtherInterstitialAd();
    void ShowOtherRewardedAd();

    bool primaryInterstitialLoaded() const;
    bool primaryRewardedLoaded() const;

    // A rewarded video closed: runs the waiting continuation with whether it counts as watched.
    void VideoWatchedSuccessfully(bool watched);
    // The one-time usage event: saved under its own name and sent once.
    static void sendEventOnce(const std::string& key);
    // The short "not ready" message on screen (the orchestrator's toast).
    static void showToast(const std::string& text);
    // Copies the remotely set values from the orchestrator (when there is one).
    void pullRemoteSettings();
    // The orchestrator's interstitial rotation (empty without one).
    static std::vector<int> rotationAdsList();
    static std::string currentPageName();

    // AdMediation.
    void requestInterstitial(AdNetworkKind network) override;
    void showInterstitial(AdNetworkKind network) override;
    void clearRequestNextAdInFail() override { RequestNextAdInFail = 0; }
    void showGameAd() override { ShowGameAd(); }
    void initSecondaryNetwork() override;
    void requestRewardVideo() override;
    void showRewardVideo(std::function<void(bool)> done) override;
    // The same, starting on the network of the orchestrator's video turn (each falls back to the
    // other when its own video is not loaded).
    void showRewardVideoOn(AdNetworkKind network, std::function<void(bool)> done) override;

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    static inline AllAdsHandler* instance_ = nullptr;

    void onInterstitialFailed(AdId ad, const std::string& message);
    void onInterstitialClosed(AdId ad);
    void onRewardedFailed(const std::string& message);
    void onRewarded();
    void onRewardedClosed();
    // Runs done(false) on the next frame (never inside the caller's call).
    void failLater(std::function<void(bool)> done);

    std::function<void(bool)> pendingVideo_;
    int deferred_ = 0;
};

}  // namespace game
