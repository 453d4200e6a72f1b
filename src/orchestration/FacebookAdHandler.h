#pragma once
#include "engine/core/Component.h"
#include "platform/AdNetwork.h"

namespace engine {}  // namespace engine

namespace game {

// The secondary ad network's adapter (code 4 of the rotation lists), used only when the remote
// settings switch that network on. Falls back to the primary network through AllAdsHandler.
class FacebookAdHandler : public engine::Component {
  public:
    FacebookAdHandler();
    ~FacebookAdHandler() override;
    static FacebookAdHandler* instance() { return instance_; }

    using AdId = platform::AdNetwork::AdId;

    AdId interstitialAd = 0;
    AdId rewardedVideoAd = 0;
    bool IsInterstitialLoaded = false;
    bool IsRewardLoaded = false;

    void InitAdTypes();
    void LoadFBInterstitial();
    void ShowFBInterstitial();
    void LoadFBRewardedVideo();
    void ShowFBRewardBasedVideo();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline FacebookAdHandler* instance_ = nullptr;

    void disposeInterstitial();
    void disposeRewarded();

    enum class Rewarded { None, Loading, Loaded, OnScreen };
    Rewarded rewardedState_ = Rewarded::None;
    AdId interstitialOnScreen_ = 0;
};

}  // namespace game
