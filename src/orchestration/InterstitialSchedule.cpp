/*
 * Decides when an interstitial is fetched and when it is shown, and passes both on to the
 * mediation or house-ad hooks. Both paths read the same rotationIndex, so a preload fetches for
 * the turn that takeTurn will take next, and takeTurn moves it on afterwards. LastAdShownTime in
 * the shared settings links them: with AdDelay added, it gives the time the next turn is due.
 */
#include "orchestration/InterstitialSchedule.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/RemoteServices.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
constexpr const char* kPreloadInvoke = "RequestAdWithDelay";
}  // namespace

InterstitialSchedule::InterstitialSchedule(engine::Component& owner, AdManagerSettings& settings,
                                           int& sessionCount)
    : owner_(owner), settings_(settings), sessionCount_(sessionCount) {}

void InterstitialSchedule::refreshSessionCount() {
    // Written through the reference, so the owner's own counter changes too.
    sessionCount_ = Prefs::get(SavedKeys::SessionCount, 1);
}

float InterstitialSchedule::now() const {
    return float(owner_.engine().clock().time());
}

void InterstitialSchedule::restart() {
    // From -1, one advance lands on the first entry, index 0.
    rotationIndex = houseVideoIndex = -1;
    advanceRotation(rotationIndex, settings_.RotationAdsList.size());
    advanceRotation(houseVideoIndex, settings_.GameAdsVideoLinkList.size());
}

void InterstitialSchedule::preload() {
    engine::logInfo("-------AdManager RequestAd");
    if (!RemoteServices::get().reachable()) return;
    // Dropped even when this call preloads at once; otherwise the waiting one would request a
    // second time.
    owner_.cancelInvoke(kPreloadInvoke);
    const float due = settings_.LastAdShownTime + float(settings_.AdDelay);
    const float at = now();
    if (at < due) {
        // Half the remaining wait leaves time for loading: with the last turn at 100 s and a gap
        // of 60, a call at 120 is 40 s early, so the request goes out at 140, ahead of 160.
        owner_.invoke(kPreloadInvoke, (due - at) * 0.5, [this] { preloadNow(); });
        return;
    }
    preloadNow();
}

void InterstitialSchedule::preloadNow() {
    engine::logInfo(LogText::requestAdWithDelay(sessionCount_, settings_.AdsStartFromSession));
    refreshSessionCount();
    if (sessionCount_ < settings_.AdsStartFromSession) return;
    try {
        auto* mediation = AdManagerHooks::mediation();
        if (mediation) mediation->clearRequestNextAdInFail();
        const auto& list = settings_.RotationAdsList;
        // An empty list or an index outside it requests nothing; takeTurn makes the same check.
        if (list.empty() || rotationIndex < 0 || std::size_t(rotationIndex) >= list.size()) return;
        const int code = list[std::size_t(rotationIndex)];
        if (auto network = networkOfCode(code)) {
            if (mediation)
                mediation->requestInterstitial(*network);
            else
                engine::logInfo("interstitial request: no ad mediation");
        } else if (code == kHouseVideoCode && !settings_.GameAdsVideoLinkList.empty()) {
            if (auto* house = AdManagerHooks::houseAds())
                house->downloadGameAd(houseVideoIndex);
            else
                engine::logInfo("house video request: no house-ad player");
        }
    } catch (const std::exception& e) {
        engine::logError(LogText::requestAdException, e.what());
    }
}

void InterstitialSchedule::showAfter(double seconds) {
    owner_.invoke("ShowAd#" + std::to_string(++showSchedules_), seconds, [this] { takeTurn(); });
}

void InterstitialSchedule::takeTurn() {
    engine::logInfo(LogText::showAd, rotationIndex);
    refreshSessionCount();
    engine::logInfo("-- ShowAd SessionCount=", sessionCount_,
                    ":::AdsStartFromSession=", settings_.AdsStartFromSession);
    if (sessionCount_ < settings_.AdsStartFromSession) return;
    const float at = now();
    const float due = settings_.LastAdShownTime + float(settings_.AdDelay);
    const auto& list = settings_.RotationAdsList;
    engine::logInfo(" ShowAd time=", at, "ReqTime To AdDisplay=", due, ":::Adindex=", rotationIndex,
                    ":::count=", list.size());
    const bool indexOk = rotationIndex >= 0 && std::size_t(rotationIndex) < list.size();
    // With the last turn at 100 s and a gap of 60, a turn at 150 is dropped, not postponed, and
    // moves nothing; one at exactly 160 goes ahead if the start delay has passed.
    if (!(at >= float(settings_.AdStartdelay) && indexOk && at >= due)) {
        engine::logInfo(LogText::waitForAdDelay);
        return;
    }
    auto* mediation = AdManagerHooks::mediation();
    const int code = list[std::size_t(rotationIndex)];
    if (auto network = networkOfCode(code)) {
        if (mediation)
            mediation->showInterstitial(*network);
        else
            engine::logInfo("interstitial turn: no ad mediation, nothing shown");
    } else if (code == kHouseVideoCode) {
        engine::logInfo("----- Show GameAd");
        // Through the mediation, which falls back to a network interstitial when the video is not cached.
        if (mediation)
            mediation->showGameAd();
        else if (auto* house = AdManagerHooks::houseAds())
            house->showGameAd();
        else
            engine::logInfo("house video turn: no house-ad player, nothing shown");
    } else {
        engine::logInfo(LogText::adsNotActivated);
    }
    // Reached for unknown codes and absent hooks too, so a bad entry costs one turn and cannot
    // block the rotation.
    settings_.LastAdShownTime = at;
    advanceRotation(rotationIndex, list.size());
}

}  // namespace game
