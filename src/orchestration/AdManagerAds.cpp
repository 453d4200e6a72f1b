// The interstitial schedule: rotation over the ad-type codes, the minimum gap between turns, the
// start delay and the first launch that shows any; and the menu house-ad choice.
#include <exception>

#include "engine/core/Log.h"
#include "orchestration/AdManager.h"
#include "orchestration/AdManagerHooks.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
// Ad-type codes of the rotation lists.
constexpr int kPrimaryNetwork = 2;
constexpr int kSecondaryNetwork = 4;
constexpr int kHouseVideo = 5;
}  // namespace

// Steps to the next position and wraps: with 3 entries, 1 becomes 2 and 2 becomes 0. An empty list
// also gives 0, which is not a valid position there, so users of the index must still check it
// against the size.
void AdManager::advance(int& index, std::size_t count) {
    index += 1;
    if (count == 0 || std::size_t(index) >= count) index = 0;
}

void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
    engine::logInfo("---- SetInitialAdIndex");
    // Starting from -1 makes the advance calls below land on 0, so each call of this method puts
    // all three rotations back to their first entry.
    AdIndexAtRAdsList = AdIndexAtVideoRAdsList = GameAdIndexValue = -1;
    advance(AdIndexAtRAdsList, settings.RotationAdsList.size());
    advance(AdIndexAtVideoRAdsList, settings.RotationVideoAdsList.size());
    advance(GameAdIndexValue, settings.GameAdsVidoLinkList.size());
    if (IsGotXmlData && adsHandlerSettings.IsFBAdsOn == 1) {
        if (auto* mediation = AdManagerHooks::mediation()) mediation->initSecondaryNetwork();
    }
}

// Fetches ahead of the next turn. While the minimum gap still runs, the request goes out after
// half of the remaining time: last turn at 100, AdDelay 60 and now 120 make it due at 160, so the
// request runs 20 s later, at 140. That leaves the other half for loading.
void AdManager::RequestAd() {
    engine::logInfo("-------AdManager RequestAd");
    if (!isWifi_OR_Data_Availble()) return;
    // A newer request replaces the pending one. This comes after the connection check, so a call
    // made offline leaves an earlier scheduled request in place.
    cancelInvoke("RequestAdWithDelay");
    // In float, as LastAdShownTime is kept: a turn at this moment is then exactly "now".
    const float due = settings.LastAdShownTime + float(settings.AdDelay);
    const float now = float(runTime());
    if (now < due) {
        invoke("RequestAdWithDelay", (due - now) * 0.5, [this] { RequestAdWithDelay(); });
        return;
    }
    RequestAdWithDelay();
}

// Requests the ad for the current position without moving it; only ShowAd advances the rotation,
// so the request and the following turn use the same entry.
void AdManager::RequestAdWithDelay() {
    engine::logInfo("--- Request AdWith Delay SessionCount=", SessionCount,
                    "::AdsStartFromSession=", settings.AdsStartFromSession);
    refreshSessionCount();
    if (SessionCount < settings.AdsStartFromSession) return;
    try {
        auto* mediation = AdManagerHooks::mediation();
        if (mediation) mediation->clearRequestNextAdInFail();
        const auto& list = settings.RotationAdsList;
        // The lists can be empty and the index is kept apart from them, so it is checked before
        // use.
        if (list.empty() || AdIndexAtRAdsList < 0 || std::size_t(AdIndexAtRAdsList) >= list.size()) return;
        const int code = list[std::size_t(AdIndexAtRAdsList)];
        if (code == kPrimaryNetwork || code == kSecondaryNetwork) {
            if (mediation)
                mediation->requestInterstitial(code == kPrimaryNetwork ? AdNetworkKind::Primary
                                                                       : AdNetworkKind::Secondary);
            else
                engine::logInfo("interstitial request: no ad mediation");
        } else if (code == kHouseVideo && !settings.GameAdsVidoLinkList.empty()) {
            if (auto* house = AdManagerHooks::houseAds())
                house->downloadGameAd(GameAdIndexValue);
            else
                engine::logInfo("house video request: no house-ad player");
        }
    } catch (const std::exception& e) {
        // A failing request is logged and ends here; it does not reach the timer or the caller.
        engine::logError("Request Ad With Delay exception=", e.what());
    }
}

// The counter gives each schedule its own name, ShowAd#1, ShowAd#2 and so on. When two come close
// together, the gap check in ShowAd turns the later one away.
void AdManager::showAdAfter(double seconds) {
    // Every schedule runs: a newer one does not replace an older one.
    invoke("ShowAd#" + std::to_string(++showSchedules_), seconds, [this] { ShowAd(); });
}

void AdManager::ShowAd() {
    engine::logInfo("------------ Show Ad ----------- AdIndexAtRAdsList=", AdIndexAtRAdsList);
    refreshSessionCount();
    engine::logInfo("-- ShowAd SessionCount=", SessionCount,
                    ":::AdsStartFromSession=", settings.AdsStartFromSession);
    if (SessionCount < settings.AdsStartFromSession) return;
    const float now = float(runTime());
    const float due = settings.LastAdShownTime + float(settings.AdDelay);
    const auto& list = settings.RotationAdsList;
    engine::logInfo(" ShowAd time=", now, "ReqTime To AdDisplay=", due, ":::Adindex=", AdIndexAtRAdsList,
                    ":::count=", list.size());
    const bool indexOk = AdIndexAtRAdsList >= 0 && std::size_t(AdIndexAtRAdsList) < list.size();
    // A turn needs all three: AdStartdelay has passed, the index is valid and the gap is over.
    // With AdStartdelay 30, last turn at 100 and AdDelay 60, a call at 159 is refused and one at
    // 160 goes through. A refused turn is dropped, not queued, and moves neither the time nor the
    // index.
    if (!(now >= float(settings.AdStartdelay) && indexOk && now >= due)) {
        engine::logInfo("------- Wait for addelay or Ads Not Activated");
        return;
    }
    auto* mediation = AdManagerHooks::mediation();
    const int code = list[std::size_t(AdIndexAtRAdsList)];
    if (code == kPrimaryNetwork || code == kSecondaryNetwork) {
        if (mediation)
            mediation->showInterstitial(code == kPrimaryNetwork ? AdNetworkKind::Primary
                                                                : AdNetworkKind::Secondary);
        else
            engine::logInfo("interstitial turn: no ad mediation, nothing shown");
    } else if (code == kHouseVideo) {
        engine::logInfo("----- Show GameAd");
        // Through the mediation, which falls back to a network interstitial when the video is not cached.
        if (mediation)
            mediation->showGameAd();
        else if (auto* house = AdManagerHooks::houseAds())
            house->showGameAd();
        else
            engine::logInfo("house video turn: no house-ad player, nothing shown");
    } else {
        engine::logInfo("----------- Ads Not Activated");
    }
    // The turn is used up even when no part was there to show it or the code is unknown. The gap
    // starts again and the rotation moves on, so one entry that cannot be served does not hold up
    // the others.
    settings.LastAdShownTime = now;
    advance(AdIndexAtRAdsList, list.size());
}

// Picks the next slot that holds a picture, going round the list. With pictures in slots 0 and 2
// only, 0 leads to 2 and 2 leads back to 0; a single picture is chosen again each time.
void AdManager::SetCurrentMenuAdIndex() {
    const auto& textures = settings.MenuAdTextures;
    bool any = false;
    for (const auto& t : textures) any = any || t != nullptr;
    // Also guards the loop below, which would never end if all slots were empty. The current index
    // stays unchanged in that case.
    if (!any) return;
    int index = CurrentMenuAdIndex;
    advance(index, textures.size());
    while (!textures[std::size_t(index)]) {
        engine::logInfo("MenuAdTexture null");
        advance(index, textures.size());
    }
    CurrentMenuAdIndex = index;
    engine::logWarning("CurrentMenuAdIndex=", CurrentMenuAdIndex);
}

}  // namespace game
