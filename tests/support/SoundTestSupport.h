#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "LogLines.h"
#include "Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "feedback/SoundManager.h"
#include "feedback/Vibration.h"
#include "platform/FakeVibrator.h"
#include "platform/MemoryStore.h"
#include "state/Prefs.h"

namespace economy_test {

using testing_support::LogLines;

// A headless engine with a silent audio system over the shipped assets, a fresh store and a fake
// vibrator; statics start as at launch.
class SoundFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        game::SoundManager::resetStatics();
        engine::AudioSystem::Options options;
        options.openDevice = false;
        options.assetRoot = PINFISH_ASSET_DIR;
        audio = &engine().addSystem<engine::AudioSubsystem>(options).audio();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::SoundManager::resetStatics();
    }

    // Fields are set before the player is created, as a scene load does.
    game::SoundManager* makeSoundManager(const std::function<void(game::SoundManager&)>& setup = {}) {
        world().beginBatch();
        auto* sm = world().createObject("SoundManager")->addComponent<game::SoundManager>();
        if (setup) setup(*sm);
        world().endBatch();
        return sm;
    }

    static std::string clipName(const engine::AudioSource* source) {
        if (!source || !source->clip()) return "";
        return std::filesystem::path(source->clip()->path()).filename().string();
    }
    double lengthOf(const std::string& path) { return audio->load(path)->durationSeconds(); }
    int framesFor(double seconds) const { return int(seconds / kFrame) + 2; }

    LogLines log;
    platform::MemoryStore store;
    platform::FakeVibrator vibrator;
    app::InstalledServices services{{.store = &store, .vibrator = &vibrator}};
    engine::AudioSystem* audio = nullptr;
};

}  // namespace economy_test
