#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime.h"
#include "Services.h"
#include "SkipOutsideCi.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Display.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "platform/MemoryStore.h"
#include "state/GameState.h"

namespace testing_support {

// The real game drawing into a headless display, for screenshot tests: statics at their launch
// values, a fresh memory store, silent sound. A test without a display is skipped (a failure under
// CI=true); a derived SetUp returns when IsSkipped() or HasFatalFailure().
class DisplaySceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!display.open({.headless = true})) SKIP_OUTSIDE_CI(display.error());
        game::resetStatics();
        game::SoundManager::resetStatics();
        game::FishesHandler::selectedFish = 0;
        app::RuntimeOptions options;
        options.display = &display;
        options.openAudioDevice = false;
        runtime = std::make_unique<app::Runtime>(options);
    }
    void TearDown() override {
        runtime.reset();
        display.close();
    }
    void loadScene(const std::string& name) {
        auto error = runtime->scenes().loadSceneNow(name);
        ASSERT_FALSE(error) << error->text();
    }
    // Frames of 1/60 s, each drawn and presented.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->frame(1.0 / 60.0);
            display.present();
        }
    }

    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
    engine::Display display;
    std::unique_ptr<app::Runtime> runtime;
};

}  // namespace testing_support
