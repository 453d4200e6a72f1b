#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// The phone's vibrator. Durations are milliseconds. A pattern alternates off and on times, starting
// with a wait; `repeat` is the index to loop back to, or -1 to play it once. Implementations with
// no vibrator accept every call and do nothing (or say so in the log).
class Vibrator {
  public:
    virtual ~Vibrator() = default;

    virtual void vibrate(std::int64_t milliseconds) = 0;
    virtual void vibratePattern(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual void cancel() = 0;
    virtual bool hasVibrator() const = 0;
};

}  // namespace platform
