#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GameSceneFixture.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "orchestration/AdManager.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/FakePhoneBridge.h"
#include "services/Network.h"
#include "services/ServicePlatforms.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace popups_test {

// The shipped launch scene headless (its popups on the popup canvas, the exit popup on its own kept
// root), a fake phone bridge and a switchable network (off unless a test turns it on).
class PopupsScene : public testing_support::GameSceneFixture {
  protected:
    // Loads the launch scene; its first frame has not run yet.
    void launch() {
        GameSceneFixture::launch();
        if (HasFatalFailure()) return;
        manager = game::AdManager::instance();
        ASSERT_NE(manager, nullptr);
    }
    // The launch goes no further than the launch scene (as if the menu scene were already there),
    // so the popups are tested without the loading screens over them.
    void stayOnLaunchScene() { manager->IsMenuLoaded = true; }
    // A returning player's launch (the welcome page's consent given) kept on the launch scene, with
    // the splash movie over everything ended.
    void launchPastTheSplash() {
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
        launch();
        if (HasFatalFailure()) return;
        stayOnLaunchScene();
        step();
        advanceSeconds(2.2);
    }
    void place(const std::string& path, engine::GameObject* parent) {
        auto made = runtime().scenes().templates().instantiate(engine().world(), path, parent);
        ASSERT_TRUE(made.ok()) << path << ": " << made.error->text();
    }

    engine::GameObject* object(std::string_view name) { return engine().world().find(name); }
    std::string text(std::string_view name) {
        auto* o = object(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    float scaleOf(std::string_view name) {
        auto* o = object(name);
        return o ? o->transform().localScale().x : -1;
    }

    platform::FakePhoneBridge bridge;
    platform::FakeNetworkReachability network{false};
    app::InstalledServices services{[this](app::Services& s) {
        s.reachability = &network;
        s.bridge = &bridge;
    }};
    game::AdManager* manager = nullptr;
};

}  // namespace popups_test
