#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/AdNetworkBase.h"
#include "platform/NetworkReachability.h"
#include "platform/desktop/LocalTestAdSettings.h"

namespace platform {

// An ad network that runs inside the game, for the desktop and for trying the mediation: a load
// takes loadSeconds of the clock given to poll() and fills or fails by the fill rate (seeded, so a
// run replays) after the forced failures; a shown ad is drawn by the presenter, full screen, and
// reports opening, then closed (a rewarded video that ran to the end reports its reward first).
// Without a presenter, or while it shows another ad, show() refuses.
//
// Like a real network it needs the network: with a reachability set, a load made while it is
// unreachable fails on the next poll with kNetworkError (taking no fill draw and no forced
// failure, as the request never left the device), and so does a load in flight when the network
// is gone at its end. Without one the network is always there.
class LocalTestAdNetwork : public AdNetworkBase {
  public:
    static constexpr const char* kNetworkError = "network error (test ads)";

    LocalTestAdNetwork(std::string name, LocalTestAdNetworkSettings settings, std::uint64_t seed);

    void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    AdPresenter* presenter() const { return presenter_; }
    void setReachability(const NetworkReachability* reachability) { reachability_ = reachability; }
    const LocalTestAdNetworkSettings& settings() const { return settings_; }

    void poll(double nowSeconds) override;

  protected:
    void startLoad(AdId ad, AdKind kind) override;
    bool present(AdId ad, AdKind kind) override;
    double currentTime() const override { return now_; }

  private:
    // A load on its way: it ends at `due`, filled or failed, if the network is still there then.
    struct PendingLoad {
        AdId ad = 0;
        double due = 0;
        bool fills = false;
        std::string message;
    };
    bool reachable() const;

    LocalTestAdNetworkSettings settings_;
    std::vector<PendingLoad> pending_;
    AdPresenter* presenter_ = nullptr;
    const NetworkReachability* reachability_ = nullptr;
    std::mt19937_64 random_;
    int interstitialLoads_ = 0;
    int rewardedLoads_ = 0;
    double now_ = 0;
};

}  // namespace platform
