#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "screens/LoadingAnim.h"
#include "screens/TimerStatics.h"
#include "state/GameState.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace loading_test {

// The log lines written while it lives (kept off stderr meanwhile).
struct LogCapture {
    std::vector<std::string> lines;

    LogCapture() {
        engine::Log::setStderr(false);
        engine::Log::setSink([](engine::LogLevel, std::string_view text,
                                void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(text); },
                             this);
    }
    ~LogCapture() {
        engine::Log::setSink(nullptr, nullptr);
        engine::Log::setStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(std::string_view line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

inline void resetLoadingStatics() {
    game::resetStatics();
    game::TimerStatics::resetStatics();
    game::LoadingAnim::_AsyncProcess.reset();
}

// Code-built objects on a bare engine, statics as at launch.
class LoadingUnitFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override { resetLoadingStatics(); }
    void TearDown() override {
        EngineFixture::TearDown();
        resetLoadingStatics();
    }
};

// The shipped scenes, headless, statics as at launch.
class LoadingSceneFixture : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        resetLoadingStatics();
        GameSceneFixture::SetUp();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        resetLoadingStatics();
    }
};

}  // namespace loading_test
