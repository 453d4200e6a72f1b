/*
 * Forwards each vibration request to the current platform vibrator, or to a do-nothing one while
 * none is set. The choice is made again on every call, so setting or clearing the vibrator takes
 * effect at once.
 */
#include "feedback/Vibration.h"

#include "platform/Vibrator.h"

namespace game {

namespace {

class NoVibrator : public platform::Vibrator {
  public:
    void vibrate(std::int64_t) override {}
    void vibratePattern(const std::vector<std::int64_t>&, int) override {}
    void cancel() override {}
    bool hasVibrator() const override { return false; }
};

// Not owned: it has to outlive its use here, or be cleared with null first.
platform::Vibrator* current = nullptr;

}  // namespace

void Vibration::setVibrator(platform::Vibrator* vibrator) {
    current = vibrator;
}

platform::Vibrator& Vibration::vibrator() {
    static NoVibrator none;
    return current ? *current : none;
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    vibrator().vibrate(milliseconds);
}

void Vibration::Vibrate() {
    vibrator().vibrate(kDefaultMilliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    vibrator().vibratePattern(pattern, repeat);
}

void Vibration::Cancel() {
    vibrator().cancel();
}

bool Vibration::HasVibrator() {
    return vibrator().hasVibrator();
}

}  // namespace game
