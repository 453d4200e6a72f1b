#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"

namespace testing_support {

// A headless engine advanced by fixed 1/60 s frames, seeded, so every run replays exactly.
class EngineFixture : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

  protected:
    EngineFixture() : engine_(std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 42})) {}

    // The engine goes before the test's own members, which components may still use on destroy.
    void TearDown() override { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    engine::Clock& clock() { return engine_->clock(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->advance(kFrame);
    }
    // Advances whole frames until at least `seconds` of unscaled time have passed.
    void advanceSeconds(double seconds) {
        const double end = clock().unscaledTime() + seconds - 1e-9;
        while (clock().unscaledTime() < end) engine_->advance(kFrame);
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
