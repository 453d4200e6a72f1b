/*
 * Simulates an ad network on a clock that moves only when poll() is called. startLoad() decides at
 * once whether a load will fill and parks the answer in pending_. poll() queues the answers that
 * have come due and then has the base class deliver everything queued. present() hands the
 * presenter callbacks that queue the close in the same way, stamped with now_.
 */
#include "platform/desktop/LocalTestAdNetwork.h"

#include "engine/core/Log.h"

namespace platform {

namespace {
// Each network draws its own numbers, so adding a second network does not change the first's fills.
std::uint64_t seedFor(const std::string& name, std::uint64_t seed) {
    // Hashing through unsigned char gives the same result whether the platform's char is signed or
    // not.
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return seed ^ hash;
}
}  // namespace

// The seed uses this->name() because the parameter has already been moved into the base class by
// then.
LocalTestAdNetwork::LocalTestAdNetwork(std::string name, LocalTestAdNetworkSettings settings,
                                       std::uint64_t seed)
    : AdNetworkBase(std::move(name)), settings_(settings), random_(seedFor(this->name(), seed)) {}

bool LocalTestAdNetwork::reachable() const {
    return !reachability_ || reachability_->isReachable();
}

void LocalTestAdNetwork::poll(double nowSeconds) {
    // The clock never runs backwards; an earlier time is ignored.
    if (nowSeconds > now_) now_ = nowSeconds;
    // Loads that end now answer in this poll, by the network as it is now.
    if (!pending_.empty()) {
        const bool online = reachable();
        std::vector<PendingLoad> later;
        for (PendingLoad& load : pending_) {
            // The tolerance absorbs rounding: a load started at 0.1 that takes 0.2 is due at
            // 0.30000000000000004, yet ends in the poll at 0.3.
            if (load.due > now_ + 1e-9) {
                later.push_back(std::move(load));
                continue;
            }
            if (online)
                queueLoadResult(load.ad, load.due, load.fills, load.message);
            else
                queueLoadResult(load.ad, load.due, false, kNetworkError);
        }
        pending_ = std::move(later);
    }
    // Runs even with no load pending, since closes and offline failures are queued without passing
    // through pending_.
    deliverDue(now_);
}

void LocalTestAdNetwork::startLoad(AdId ad, AdKind kind) {
    if (!reachable()) {
        engine::logDebug("ads ", name(), ": no network for the load of ad ", ad);
        queueLoadResult(ad, now_, false, kNetworkError);
        return;
    }
    const bool interstitial = kind == AdKind::Interstitial;
    const LocalTestAdFill& fill = interstitial ? settings_.interstitial : settings_.rewarded;
    int& count = interstitial ? interstitialLoads_ : rewardedLoads_;
    // Counted per ad kind: with failFirst 2, the loads that see a count of 0 and 1 fail and the
    // third goes by its draw.
    const bool forced = count < fill.failFirst;
    ++count;
    // The draw is made for every load, so forced failures do not shift the fills after them.
    const double draw = double(random_() >> 11) * (1.0 / 9007199254740992.0);
    const bool fills = !forced && draw < fill.fillRate;
    const std::string message = forced ? "forced failure (test ads)" : fills ? "" : "no fill (test ads)";
    pending_.push_back({ad, now_ + settings_.loadSeconds, fills, message});
}

bool LocalTestAdNetwork::present(AdId ad, AdKind kind) {
    if (!presenter_) {
        engine::logWarning("ads ", name(), ": nothing can draw the test ad; ad ", ad, " not shown");
        return false;
    }
    // The callbacks capture this, so they must check the token first in case the network is gone
    // when the presenter calls them.
    auto alive = aliveToken();
    if (kind == AdKind::Interstitial) {
        return presenter_->showInterstitial(name(), settings_.closeButtonSeconds, [this, alive, ad] {
            if (!alive.expired()) queueClosed(ad, now_);
        });
    }
    using V = LocalTestAdNetworkSettings::Validation;
    // Stays empty when no validation is set, which is distinct from false, a check that failed.
    std::optional<bool> validated;
    if (settings_.validation != V::None) validated = settings_.validation == V::Succeeds;
    return presenter_->showRewarded(
        name(), settings_.rewardedSeconds,
        [this, alive, ad, validated] {
            if (!alive.expired())
                queueClosed(ad, now_, settings_.reward, validated, "reward not confirmed (test ads)");
        },
        [this, alive, ad] {
            if (!alive.expired()) queueClosed(ad, now_);
        });
}

}  // namespace platform
