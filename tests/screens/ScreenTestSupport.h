#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feedback/SoundManager.h"
#include "levelplay/Orchestrator.h"
#include "platform/MemoryStore.h"
#include "screens/ActiveScene.h"
#include "screens/TimerStatics.h"
#include "screens/UIBase.h"
#include "screens/UiHandler.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "support/EngineFixture.h"
#include "support/LaunchStatics.h"
#include "support/LogLines.h"

namespace screens_test {

using testing_support::LogLines;

// Records the orchestrator reports while it lives.
struct RecordingOrchestrator : game::Orchestrator {
    struct Report {
        game::PageType page;
        int level;
        int score;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;

    RecordingOrchestrator() { setInstance(this); }
    ~RecordingOrchestrator() override { clearInstance(this); }
    void RunActions(game::PageType page, int level, int score) override {
        reports.push_back({page, level, score});
    }
    void ShowRatePopWithCallback(int, std::function<void()> done) override {
        if (done) done();
    }
    void ShowRewardVideoWithCallback(std::function<void(bool)> done) override {
        if (done) done(true);
    }
};

inline std::ostream& operator<<(std::ostream& out, const RecordingOrchestrator::Report& r) {
    return out << "{" << game::toString(r.page) << ", " << r.level << ", " << r.score << "}";
}

// A headless engine with a fresh store, statics as at launch and a fixed scene name; helpers to
// build pages and a screen controller in code the way a scene load makes them.
class ScreenFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        testing_support::resetLaunchStatics();
        game::setActiveSceneName(std::string("MainGame_New"));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::setActiveSceneName(std::nullopt);
        testing_support::resetLaunchStatics();
    }

    double now() { return clock().time(); }
    // Whole frames until game time reaches t (the first frame at or after it).
    void runUntil(double t) {
        while (clock().time() < t - 1e-9) step();
    }
    // Whole frames up to the last one before t.
    void runBefore(double t) {
        while (clock().time() + kFrame < t - 1e-9) step();
    }

    // A UI element with an image and a text, at a local position under parent.
    engine::GameObject* element(engine::GameObject* parent, std::string name, engine::Vec2 at = {}) {
        engine::GameObject* e = world().createObject(std::move(name), parent);
        e->transform().setLocalPosition(at);
        e->addComponent<engine::Image>();
        e->addComponent<engine::Text>()->text = "x";
        return e;
    }
    std::vector<engine::Ref<engine::GameObject>> elements(engine::GameObject* parent, int n,
                                                          std::string prefix, engine::Vec2 at = {}) {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(element(parent, prefix + std::to_string(i), at));
        return out;
    }
    static float alphaOf(engine::GameObject* e) { return e->getComponent<engine::Image>()->color().a; }

    // A page with a UIBase set up by `setup` (before creation, as a load does); active or not.
    game::UIBase* makePage(std::string name, bool active,
                           const std::function<void(game::UIBase&, engine::GameObject&)>& setup) {
        world().beginBatch();
        engine::GameObject* page = world().createObject(std::move(name));
        auto* ui = page->addComponent<game::UIBase>();
        if (setup) setup(*ui, *page);
        page->setActive(active);
        world().endBatch();
        return ui;
    }
    // A page with no page component.
    engine::GameObject* makePlainPage(std::string name, bool active) {
        engine::GameObject* page = world().createObject(std::move(name));
        page->setActive(active);
        return page;
    }
    game::UiHandler* makeHandler(const std::vector<engine::GameObject*>& pages,
                                 const std::function<void(game::UiHandler&)>& setup = {}) {
        world().beginBatch();
        auto* handler = world().createObject("UiHandler")->addComponent<game::UiHandler>();
        for (engine::GameObject* p : pages) handler->pageSwitch.pages.emplace_back(p);
        if (setup) setup(*handler);
        world().endBatch();
        return handler;
    }
    // The silent sound player (music clip 0 looping from creation).
    game::SoundManager* makeSoundManager() {
        engine::AudioSystem::Options options;
        options.openDevice = false;
        options.assetRoot = PINFISH_ASSET_DIR;
        engine().addSystem<engine::AudioSubsystem>(options);
        world().beginBatch();
        auto* sm = world().createObject("SoundManager")->addComponent<game::SoundManager>();
        world().endBatch();
        return sm;
    }
    static std::string musicClip(const game::SoundManager& sm) {
        const engine::AudioSource& music = *sm.musicSources.at(0);
        if (!music.clip()) return "";
        return std::filesystem::path(music.clip()->path()).filename().string();
    }

    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
    LogLines log;
};

}  // namespace screens_test
