#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::beginFrame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    realtime_ += realSeconds;
    unscaledDeltaTime_ = float(std::min<double>(realSeconds, maximumDeltaTime));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    ++frameCount_;
}

int Clock::takeFixedSteps() {
    // A small epsilon keeps 1/60 s frames from drifting a step late through rounding.
    const double step = kFixedDeltaTime;
    int steps = 0;
    while (accumulator_ + 1e-9 >= step && steps < maxFixedStepsPerFrame) {
        accumulator_ -= step;
        fixedTime_ += step;
        ++steps;
    }
    // Past the catch-up cap, drop the backlog rather than spiral.
    if (steps == maxFixedStepsPerFrame && accumulator_ >= step) accumulator_ = 0;
    return steps;
}

}  // namespace engine
