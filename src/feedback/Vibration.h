#pragma once
#include <cstdint>
#include <vector>

namespace platform {
class Vibrator;
}

namespace app {
class InstalledServices;
}  // namespace app

namespace game {

// The game's way to the phone's vibrator, the one app::InstalledServices put in place; without one
// a vibrator that does nothing answers, so a missing one never crashes a caller. Whether vibration is wanted
// at all (the saved "_vibration" switch) is the caller's test.
class Vibration {
  public:
    // Length of the buzz the settings switch and a lost level give.
    static constexpr std::int64_t kShortMilliseconds = 200;
    // What a plain Vibrate() asks for, as a phone's default buzz.
    static constexpr std::int64_t kDefaultMilliseconds = 400;

    static platform::Vibrator& vibrator();

    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate();
    // Off and on times in milliseconds, starting with a wait; loops from index `repeat` (-1: once).
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator();

  private:
    friend class app::InstalledServices;
    static void setVibrator(platform::Vibrator* vibrator);
};

}  // namespace game
