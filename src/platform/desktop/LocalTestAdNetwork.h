#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "platform/AdNetworkBase.h"
#include "platform/desktop/LocalTestAdSettings.h"

namespace platform {

// An ad network that runs inside the game, for the desktop and for trying the mediation: a load
// takes loadSeconds of the clock given to poll() and fills or fails by the fill rate (seeded, so a
// run replays) after the forced failures; a shown ad is drawn by the presenter, full screen, and
// reports opening, then closed (a rewarded video that ran to the end reports its reward first).
// Without a presenter, or while it shows another ad, show() refuses.
class LocalTestAdNetwork : public AdNetworkBase {
  public:
    LocalTestAdNetwork(std::string name, LocalTestAdNetworkSettings settings, std::uint64_t seed);

    void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    AdPresenter* presenter() const { return presenter_; }
    const LocalTestAdNetworkSettings& settings() const { return settings_; }

    void poll(double nowSeconds) override;

  protected:
    void startLoad(AdId ad, AdKind kind) override;
    bool present(AdId ad, AdKind kind) override;
    double currentTime() const override { return now_; }

  private:
    LocalTestAdNetworkSettings settings_;
    AdPresenter* presenter_ = nullptr;
    std::mt19937_64 random_;
    int interstitialLoads_ = 0;
    int rewardedLoads_ = 0;
    double now_ = 0;
};

}  // namespace platform
