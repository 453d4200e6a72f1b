/*
 * Each request becomes one Call in calls_, in order of arrival, and vibrations() filters that log.
 * Fields a kind does not use get their default values, which keeps Call comparisons predictable.
 */
#include "platform/FakeVibrator.h"

namespace platform {

void FakeVibrator::vibrate(std::int64_t milliseconds) {
    calls_.push_back({Kind::Vibrate, milliseconds, {}, -1});
}

void FakeVibrator::vibratePattern(const std::vector<std::int64_t>& pattern, int repeat) {
    calls_.push_back({Kind::Pattern, 0, pattern, repeat});
}

void FakeVibrator::cancel() {
    calls_.push_back({Kind::Cancel, 0, {}, -1});
}

std::vector<std::int64_t> FakeVibrator::vibrations() const {
    std::vector<std::int64_t> out;
    for (const Call& c : calls_)
        if (c.kind == Kind::Vibrate) out.push_back(c.milliseconds);
    return out;
}

}  // namespace platform
