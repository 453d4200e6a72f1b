/*
 * Keeps a network's ads in a map by id and moves each from Idle through Loading and Loaded to
 * Showing, then back to Idle. load() and show() leave the network's own part to startLoad() and
 * present(), and the outcome comes back through queueLoadResult() and queueClosed(). Those only
 * add a notice to the queue: the ad's state changes when deliverDue() fires the notice, just
 * before the game's handler runs. A failed load also returns the ad to Idle.
 */
#include "platform/AdNetworkBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/LogText.h"

namespace platform {

namespace {
const char* kindName(AdKind kind) {
    return kind == AdKind::Interstitial ? LogText::interstitialAd : LogText::rewardedVideoAd;
}
}  // namespace

AdNetworkBase::AdNetworkBase(std::string name) : name_(std::move(name)) {}

AdNetworkBase::~AdNetworkBase() = default;

void AdNetworkBase::initialize(const std::string& appId) {
    appId_ = appId;
    initialized_ = true;
    engine::logInfo("ads ", name_, ": initialised with app id \"", appId, "\"");
}

AdNetwork::AdId AdNetworkBase::createInterstitial(const std::string& unitId, InterstitialEvents events) {
    // Ids count up from 1 and are not reused, so 0 stays free to mean no ad and an old id cannot
    // reach a newer ad.
    const AdId id = nextId_++;
    Ad& ad = ads_[id];
    ad.kind = AdKind::Interstitial;
    ad.unit = unitId;
    ad.interstitial = std::move(events);
    return id;
}

AdNetwork::AdId AdNetworkBase::createRewardedVideo(const std::string& unitId, RewardedVideoEvents events) {
    const AdId id = nextId_++;
    Ad& ad = ads_[id];
    ad.kind = AdKind::RewardedVideo;
    ad.unit = unitId;
    ad.rewarded = std::move(events);
    return id;
}

void AdNetworkBase::load(AdId id) {
    Ad* ad = find(id);
    if (!ad) {
        engine::logWarning("ads ", name_, ": load of unknown ad ", id, " ignored");
        return;
    }
    if (ad->state != State::Idle) return;  // loading, loaded or on screen already
    // Set before a result is queued, because the notice from queueLoadResult() does nothing unless
    // it finds the ad Loading. The two refusals below take the same route, so the caller hears of
    // them from a later delivery.
    ad->state = State::Loading;
    if (!initialized_) {
        queueLoadResult(id, currentTime(), false, name_ + " ads are not initialised");
        return;
    }
    if (ad->unit.empty()) {  // an id missing from the settings: an SDK refuses the request
        queueLoadResult(id, currentTime(), false, "no ad unit id");
        return;
    }
    startLoad(id, ad->kind);
}

bool AdNetworkBase::isLoaded(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->state == State::Loaded;
}

bool AdNetworkBase::show(AdId id) {
    Ad* ad = find(id);
    if (!ad || ad->state != State::Loaded) {
        engine::logWarning("ads ", name_, ": ad ", id, " is not loaded; nothing shown");
        return false;
    }
    // One ad at a time per network; the refused one stays Loaded and can be shown later.
    if (isShowing()) {
        engine::logWarning("ads ", name_, ": an ad is already on screen; ad ", id, " not shown");
        return false;
    }
    const AdKind kind = ad->kind;
    // On screen before the presenter runs, so a close it reports at once comes after the opening.
    ad->state = State::Showing;
    // The number queue() is about to give the opening notice. If present() refuses, exactly that
    // notice is withdrawn: with nextOrder_ at 7, the notice gets 7 and only 7 is erased.
    const std::uint64_t openingOrder = nextOrder_;
    queue(id, currentTime(), [](Ad& a) -> std::function<void()> {
        if (a.kind == AdKind::Interstitial) return a.interstitial.opening;
        auto opening = a.rewarded.opening;
        auto started = a.rewarded.started;
        return [opening, started] {
            if (opening) opening();
            if (started) started();
        };
    });
    if (!present(id, kind)) {
        std::erase_if(queue_, [openingOrder](const Notice& n) { return n.order == openingOrder; });
        // Looked up again rather than reusing the earlier pointer, which would dangle if the ad
        // was destroyed during present(). Back in Loaded, it can be shown without another load.
        if (Ad* still = find(id)) still->state = State::Loaded;
        return false;
    }
    engine::logInfo("ads ", name_, ": showing ", kindName(kind), " ", id);
    return true;
}

void AdNetworkBase::destroy(AdId id) {
    if (ads_.erase(id) == 0) return;
    std::erase_if(queue_, [id](const Notice& n) { return n.ad == id; });
}

bool AdNetworkBase::isShowing() const {
    return std::any_of(ads_.begin(), ads_.end(),
                       [](const auto& entry) { return entry.second.state == State::Showing; });
}

std::optional<AdKind> AdNetworkBase::kindOf(AdId id) const {
    if (const Ad* ad = find(id)) return ad->kind;
    return std::nullopt;
}

std::string AdNetworkBase::unitOf(AdId id) const {
    const Ad* ad = find(id);
    return ad ? ad->unit : std::string();
}

void AdNetworkBase::queueLoadResult(AdId id, double due, bool fills, const std::string& message) {
    queue(id, due, [this, id, fills, message](Ad& a) -> std::function<void()> {
        // A result that fires in any other state changes nothing and calls no handler.
        if (a.state != State::Loading) return {};
        // The state moves before the handler runs, so a loaded handler can call show() and a
        // failedToLoad handler can call load() again.
        a.state = fills ? State::Loaded : State::Idle;
        engine::logDebug("ads ", name_, ": ", kindName(a.kind), " ", id,
                         fills ? LogText::adLoaded : LogText::adFailedToLoad + message);
        if (fills) return a.kind == AdKind::Interstitial ? a.interstitial.loaded : a.rewarded.loaded;
        auto failed = a.kind == AdKind::Interstitial ? a.interstitial.failedToLoad : a.rewarded.failedToLoad;
        if (!failed) return {};
        return [failed, message] { failed(message); };
    });
}

void AdNetworkBase::queueClosed(AdId id, double due, std::optional<AdReward> reward,
                                std::optional<bool> validated, const std::string& validationMessage) {
    queue(id, due, [this, id, reward, validated, validationMessage](Ad& a) -> std::function<void()> {
        if (a.state != State::Showing) return {};
        // Idle again before the handlers run, so the closed handler can start the next load of the
        // same ad.
        a.state = State::Idle;
        engine::logInfo("ads ", name_, ": ", kindName(a.kind), " ", id, " closed",
                        reward ? " after its reward" : "");
        if (a.kind == AdKind::Interstitial) return a.interstitial.closed;
        // Copied whole, since up to three handlers run in a row and an early one may destroy the
        // ad that holds them.
        auto events = a.rewarded;
        return [events, reward, validated, validationMessage] {
            if (reward && events.rewarded) events.rewarded(*reward);
            if (reward && validated) {
                if (*validated && events.validationSucceeded) events.validationSucceeded();
                if (!*validated && events.validationFailed) events.validationFailed(validationMessage);
            }
            if (events.closed) events.closed();
        };
    });
}

// Leaves the state alone: an ad the player taps through is still Showing until its close is
// delivered.
void AdNetworkBase::queueLeavingApp(AdId id, double due) {
    queue(id, due, [](Ad& a) -> std::function<void()> {
        return a.kind == AdKind::Interstitial ? a.interstitial.leavingApp : a.rewarded.leavingApp;
    });
}

// With nextOrder_ at 4 on entry, a notice queued by a handler gets 4 or more and is skipped, so a
// failedToLoad handler that loads again cannot keep this loop running forever.
void AdNetworkBase::deliverDue(double now) {
    // Notices queued by the handlers run below wait for the next poll.
    const std::uint64_t last = nextOrder_;
    // Searches the queue afresh for each delivery, because a handler may add or erase notices and
    // invalidate iterators.
    for (;;) {
        auto next = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            // The tolerance absorbs rounding in summed times: a due time of 0.1 + 0.2 is slightly
            // above 0.3 but still goes out at 0.3.
            if (it->order >= last || it->due > now + 1e-9) continue;
            // Earliest due time first, then queueing order: order 5 due at 2 and orders 6 and 7
            // due at 1 go out as 6, 7, 5.
            if (next == queue_.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == queue_.end()) return;
        Notice notice = std::move(*next);
        // Removed before it fires, so a handler that changes the queue cannot disturb the notice
        // in hand.
        queue_.erase(next);
        Ad* ad = find(notice.ad);
        if (!ad) continue;
        // An empty function means the notice no longer applies or the game left that handler
        // unset.
        if (auto call = notice.fire(*ad)) call();
    }
}

void AdNetworkBase::queue(AdId ad, double due, std::function<std::function<void()>(Ad&)> fire) {
    queue_.push_back({ad, due, nextOrder_++, std::move(fire)});
}

AdNetworkBase::Ad* AdNetworkBase::find(AdId id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

const AdNetworkBase::Ad* AdNetworkBase::find(AdId id) const {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

}  // namespace platform
