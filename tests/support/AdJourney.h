#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "GameSceneFixture.h"
#include "LevelScript.h"
#include "LocalTestAds.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "levelplay/GameManager.h"
#include "levelplay/PinPuller.h"
#include "orchestration/AdManager.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/desktop/LocalTestAdNetwork.h"
#include "screens/UiHandler.h"
#include "services/TestAdOverlay.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace adtest {

// A returning player's run as the game starts it: the launch scene with the orchestrator, the
// loading bar, then level play, with the local test ad networks filling every load and drawing
// through the test ad overlay, and a network that the test switches on and off. Levels are played
// by their own winning scripts, pins tapped where the player sees them.
class AdJourney : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
        adSettings.loadSeconds = 0.5;
        adSettings.closeButtonSeconds = 2;
        adSettings.rewardedSeconds = 3;
    }
    // Starts the game and waits for the first level to be on screen. `remote` runs once the
    // orchestrator is up, before any page reports to it, as settings the remote documents gave.
    void launch(const std::function<void(game::AdManagerSettings&)>& remote = {}) {
        testAds.emplace(engine().world(), adSettings, &network);
        overlay = testAds->overlay;
        loadScene("Launch");
        step();
        ASSERT_NE(game::AdManager::instance(), nullptr);
        if (remote) remote(game::AdManager::instance()->settings);
        ASSERT_TRUE(advanceUntil([&] { return activeScene() == "MainGame_New" && pageShown(0); }, 20));
    }

    engine::GameObject* levelObject(const std::string& name) {
        engine::GameObject* root = testing_support::currentLevel();
        return root ? root->findDescendant(name) : nullptr;
    }
    bool tapLevelObject(const std::string& name) {
        const auto at = testing_support::levelObjectOnCanvas(name);
        if (!at) return false;
        tapCanvas(*at);
        return true;
    }
    game::PinPuller* pin(const std::string& name) {
        engine::GameObject* object = levelObject(name);
        return object ? object->getComponent<game::PinPuller>() : nullptr;
    }

    // Plays the current level's winning script to its level-complete page.
    bool winLevel() {
        const int completes = game::LevelPlayState::completesCount;
        playLevelScript("winScript");
        return advanceUntil(
            [&] {
                return game::LevelPlayState::completesCount > completes &&
                       pageShown(game::GameManager::kLevelCompletePage);
            },
            30);
    }
    // From the level-complete page to the next level, as a player goes: past the new fish's
    // panel when it is up, then the next button.
    bool next() {
        if (shown("SeeFishBtn") && !(tapWhenReady("SeeFishBtn") && tapWhenReady("FishBackBtn"))) return false;
        return tapWhenReady("NextBtn");
    }

    double gameTime() { return engine().clock().time(); }

    platform::FakeNetworkReachability network{true};
    app::InstalledServices online{[this](app::Services& s) { s.reachability = &network; }};
    platform::LocalTestAdNetworkSettings adSettings;
    std::optional<testing_support::LocalTestAds> testAds;
    game::TestAdOverlay* overlay = nullptr;
};

}  // namespace adtest
