/*
 * Plays scripted load outcomes and lets a test drive the ad on screen, with the poll count as its
 * clock. The base class keeps the ad states and the queue; shown_ tracks the ad that closeShown,
 * finishShown and leaveApp act on.
 */
#include "platform/FakeAdNetwork.h"

namespace platform {

FakeAdNetwork::FakeAdNetwork(std::string name) : AdNetworkBase(std::move(name)) {}

void FakeAdNetwork::scriptLoads(AdKind kind, std::vector<LoadOutcome> outcomes) {
    auto& script = scripts_[kind];
    for (auto& outcome : outcomes) script.push_back(std::move(outcome));
}

void FakeAdNetwork::setDefaultLoad(AdKind kind, LoadOutcome outcome) {
    defaults_[kind] = std::move(outcome);
}

bool FakeAdNetwork::closeShown() {
    if (!shown_) return false;
    queueClosed(shown_, polls_);
    // Cleared at once, so a second close returns false, although the ad stays Showing until the
    // next poll delivers the notice.
    shown_ = 0;
    return true;
}

bool FakeAdNetwork::finishShown() {
    if (!shown_) return false;
    if (kindOf(shown_) == AdKind::RewardedVideo)
        queueClosed(shown_, polls_, reward_, validation_, "reward not confirmed");
    else
        queueClosed(shown_, polls_);
    shown_ = 0;
    return true;
}

bool FakeAdNetwork::leaveApp() {
    if (!shown_) return false;
    queueLeavingApp(shown_, polls_);
    return true;
}

void FakeAdNetwork::destroy(AdId ad) {
    // Without this, a later closeShown() would report success for an ad that is gone.
    if (ad == shown_) shown_ = 0;
    AdNetworkBase::destroy(ad);
}

void FakeAdNetwork::poll(double) {
    ++polls_;
    deliverDue(polls_);
}

int FakeAdNetwork::loadCount(AdKind kind) const {
    auto it = loadCounts_.find(kind);
    return it == loadCounts_.end() ? 0 : it->second;
}

void FakeAdNetwork::startLoad(AdId ad, AdKind kind) {
    loads_.push_back(ad);
    ++loadCounts_[kind];
    LoadOutcome outcome = defaults_.count(kind) ? defaults_[kind] : LoadOutcome::fill();
    auto& script = scripts_[kind];
    if (!script.empty()) {
        outcome = script.front();
        script.pop_front();
    }
    // Due after this many more polls: the next poll counts as polls_ + 1.
    queueLoadResult(ad, polls_ + 1 + outcome.delayPolls, outcome.fills, outcome.message);
}

bool FakeAdNetwork::present(AdId ad, AdKind) {
    if (refuseShows_) return false;
    shows_.push_back(ad);
    shown_ = ad;
    return true;
}

}  // namespace platform
