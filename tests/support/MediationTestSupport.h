#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "orchestration/AdManager.h"
#include "orchestration/AllAdsHandler.h"
#include "orchestration/FacebookAdHandler.h"
#include "platform/FakeAdNetwork.h"
#include "platform/FakeAnalytics.h"
#include "platform/FakeHttpClient.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/FakePhoneBridge.h"
#include "platform/MemoryStore.h"
#include "services/Ads.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace mediation_test {

using Kind = platform::AdKind;
using Outcome = platform::FakeAdNetwork::LoadOutcome;

// The orchestrator and both adapters on the launch object, over two fake networks, a memory store
// and a fake phone bridge. make() builds them with the rotation lists given; pump() is one frame
// with the networks' notifications delivered first, as the app does.
class MediationFixture : public testing_support::EngineFixture {
  protected:
    // Started, with the secondary network switched on and initialised when fbOn.
    void make(std::vector<int> rotation, bool fbOn = true, std::vector<int> videoRotation = {2, 4}) {
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
        world().beginBatch();
        engine::GameObject* object = world().createObject("AdManager");
        manager = object->addComponent<game::AdManager>();
        handler = object->addComponent<game::AllAdsHandler>();
        fb = object->addComponent<game::FacebookAdHandler>();
        handler->AdmobAdUnitID = "unit-interstitial";
        handler->AdmobRewardID = "unit-rewarded";
        world().endBatch();
        step();  // the start reads the saved remote values; ours go over them
        manager->settings.RotationAdsList = std::move(rotation);
        manager->settings.RotationVideoAdsList = std::move(videoRotation);
        manager->adsHandlerSettings.IsFBAdsOn = fbOn ? 1 : 0;
        manager->adsHandlerSettings.FBInterstitialID = "fb-interstitial";
        manager->adsHandlerSettings.FBRewardedID = "fb-rewarded";
        manager->CurrentPageName = "LevelComplete";
        handler->initSecondaryNetwork();
    }
    void pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game::Ads::poll(clock().unscaledTime());
            step();
        }
    }
    // The orchestrator's own interstitial request, on the rotation turn of that network's code.
    void orchestratorRequest(game::AdNetworkKind network) {
        const int code = network == game::AdNetworkKind::Primary ? 2 : 4;
        const auto& list = manager->settings.RotationAdsList;
        const auto at = std::find(list.begin(), list.end(), code);
        ASSERT_NE(at, list.end()) << "the rotation has no turn of code " << code;
        manager->interstitials().rotationIndex = int(at - list.begin());
        manager->interstitials().preloadNow();
    }
    // A rewarded video through the orchestrator's hook; the answer lands in `result`.
    void showVideo(std::optional<bool>& result) {
        handler->showRewardVideo([&result](bool watched) { result = watched; });
    }

    platform::MemoryStore store;
    platform::FakeHttpClient http;
    platform::FakeNetworkReachability net{true};
    platform::FakeAnalytics analytics;
    platform::FakeAdNetwork primary{"primary"};
    platform::FakeAdNetwork secondary{"secondary"};
    platform::FakePhoneBridge bridge;
    app::InstalledServices services{{.store = &store,
                                     .http = &http,
                                     .reachability = &net,
                                     .analytics = &analytics,
                                     .primaryAds = &primary,
                                     .secondaryAds = &secondary,
                                     .bridge = &bridge}};
    game::AdManager* manager = nullptr;
    game::AllAdsHandler* handler = nullptr;
    game::FacebookAdHandler* fb = nullptr;
};

}  // namespace mediation_test
