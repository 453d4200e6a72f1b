/*
 * Keeps one log of vibrate, pattern and cancel requests, tagged by Kind, for tests to read or
 * compare. The presence flag is separate state that only hasVibrator() reports.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Vibrator.h"

namespace platform {

// Records every request, for tests.
class FakeVibrator : public Vibrator {
  public:
    enum class Kind { Vibrate, Pattern, Cancel };
    struct Call {
        Kind kind;
        std::int64_t milliseconds = 0;      // Vibrate
        std::vector<std::int64_t> pattern;  // Pattern
        int repeat = -1;                    // Pattern
        // Compares the unused fields too, so an expected Call must leave them at their defaults.
        bool operator==(const Call&) const = default;
    };

    explicit FakeVibrator(bool present = true) : present_(present) {}

    void vibrate(std::int64_t milliseconds) override;
    void vibratePattern(const std::vector<std::int64_t>& pattern, int repeat) override;
    void cancel() override;
    // Does not gate the log: requests are recorded even when this is false.
    bool hasVibrator() const override { return present_; }

    void setPresent(bool present) { present_ = present; }
    const std::vector<Call>& calls() const { return calls_; }
    // The durations of the plain vibrate requests, in order.
    std::vector<std::int64_t> vibrations() const;
    void clear() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
    bool present_;
};

}  // namespace platform
