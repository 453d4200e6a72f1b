/*
 * Shows rewarded videos one at a time and routes an outcome to a single receiver. show stores a
 * callback, showPaid stores coins and a type; both go through showTurn, which picks the network
 * and hands the mediation an answer that returns through closed to finished. out_ and serial_
 * guard that path against overlapping videos and repeated answers.
 */
#include "orchestration/RewardedVideos.h"

#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/IAPCallbacksHandler.h"

namespace game {

namespace {
// done is taken by value so that it lives in the coroutine across the wait, after the caller has
// returned.
engine::Task answerNextFrame(std::function<void(bool)> done) {
    co_await engine::wait::nextFrame();
    if (done) done(false);
}
}  // namespace

RewardedVideos::RewardedVideos(engine::Component& owner, const AdManagerSettings& settings)
    : owner_(owner), settings_(settings) {}

void RewardedVideos::restart() {
    rotationIndex = -1;
    advanceRotation(rotationIndex, settings_.RotationVideoAdsList.size());
}

void RewardedVideos::preload() {
    engine::logInfo("Reward ad request");
    auto* mediation = AdManagerHooks::mediation();
    if (!mediation) {
        engine::logInfo("rewarded video request: no ad mediation");
        return;
    }
    // The mediation goes over RotationVideoAdsList itself.
    try {
        mediation->requestRewardVideo();
    } catch (const std::exception& e) {
        engine::logError("Reward ad request exception=", e.what());
    }
}

void RewardedVideos::show(Outcome done) {
    engine::logInfo("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=",
                    rotationIndex);
    if (!AdManagerHooks::mediation()) {
        engine::logWarning("Rewarded video: no ad mediation, the video counts as not watched");
        owner_.startCoroutine(answerNextFrame(std::move(done)));
        return;
    }
    if (out_) {
        // The video on screen keeps its caller; this request did not get one.
        engine::logInfo("------------ a rewarded video is on screen: this request is ignored");
        owner_.startCoroutine(answerNextFrame(std::move(done)));
        return;
    }
    waiting = std::move(done);
    showTurn();
}

void RewardedVideos::showPaid(int coins, RewardType type) {
    engine::logInfo("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=", rotationIndex);
    if (out_) {
        engine::logInfo("------------ a rewarded video is on screen: this request is ignored");
        return;
    }
    // Stored only after the out_ test, since a video already out may still be paid with the old
    // values, and before showTurn, which may bring the answer inside the call.
    rewardCoins = coins;
    rewardType = type;
    // Paid by the default dispatch: a waiting caller must not take this outcome.
    waiting = nullptr;
    if (AdManagerHooks::mediation()) showTurn();
}

void RewardedVideos::showTurn() {
    const auto& list = settings_.RotationVideoAdsList;
    // Nothing shows and the request stays waiting.
    if (rotationIndex < 0 || list.empty()) return;
    // The list can be shorter than when the index was set: index 5 in a list of 3 starts again at
    // 0.
    if (std::size_t(rotationIndex) >= list.size()) rotationIndex = 0;
    const int code = list[std::size_t(rotationIndex)];
    // Advanced before the show: a mediation may answer inside the call.
    advanceRotation(rotationIndex, list.size());
    const auto network = networkOfCode(code);
    if (!network) {
        engine::logInfo("------------ rewarded turn ", code, ": nothing shown, the request waits");
        return;
    }
    // Set before the call, since an answer given inside it must find out_ true and a matching
    // serial in closed.
    out_ = true;
    const int serial = ++serial_;
    std::weak_ptr<RewardedVideos*> alive = alive_;
    AdManagerHooks::mediation()->showRewardVideoOn(*network, [alive, serial](bool rewarded) {
        if (auto self = alive.lock()) (*self)->closed(serial, rewarded);
    });
}

void RewardedVideos::closed(int serial, bool rewarded) {
    // Once video 4 is answered out_ is false, so a repeat is dropped; if video 5 is out by then,
    // serial 4 no longer matches.
    if (serial != serial_ || !out_) {
        engine::logWarning("rewarded video: a second answer for one video is dropped");
        return;
    }
    // Cleared before finished so that the receiver can ask for another video straight away.
    out_ = false;
    finished(rewarded);
}

void RewardedVideos::finished(bool rewarded) {
    engine::logInfo("---- AdManager VideoWatchedSuccessfully ", rewarded);
    if (waiting) {
        // Emptied before the call: done may call show, and the callback stored there must not be
        // wiped afterwards.
        auto done = std::exchange(waiting, nullptr);
        done(rewarded);
        return;
    }
    IAPCallbacksHandler::VideoRewardCallback(rewarded, rewardCoins, rewardType);
}

}  // namespace game
