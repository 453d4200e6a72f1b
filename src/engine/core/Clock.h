#pragma once
#include <cstdint>

namespace engine {

// Game time, unscaled time and run time. Game time runs at timeScale (0 freezes it); unscaled time
// always runs; both move only when the engine advances a frame, so headless runs are deterministic.
class Clock {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Called by the engine at the start of each frame with the real time the frame took.
    void beginFrame(double realSeconds);

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Seconds since launch, as the frame loop has measured them (unscaled, never clamped).
    double realtimeSinceStartup() const { return realtime_; }
    // Game seconds of this frame; inside a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::uint64_t frameCount() const { return frameCount_; }

    // A long frame (a hitch, a breakpoint) counts as at most this much.
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxFixedStepsPerFrame = 8;

    // Fixed steps due this frame; the engine calls it once after beginFrame.
    int takeFixedSteps();
    void setInFixedStep(bool on) { inFixedStep_ = on; }
    double fixedTime() const { return fixedTime_; }

  private:
    double time_ = 0, unscaledTime_ = 0, realtime_ = 0, fixedTime_ = 0;
    double accumulator_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
