#pragma once
#include <cstdint>
#include <vector>

namespace game {

// The buzzes the game gives, each only while the vibration switch (saved "_vibration") is on.
struct Haptics {
    // A pin pulled, pushed back or taken to drag: a tick the finger feels, not a buzz.
    static constexpr std::int64_t kPinMilliseconds = 20;
    // A lost level: the settings switch's length.
    static constexpr std::int64_t kFailMilliseconds = 200;

    // A won level: two quick pulses, a cheer rather than a warning (off, on, off, on).
    static const std::vector<std::int64_t>& winPattern();

    static void pinPulled();
    static void levelWon();
    static void levelLost();
    static bool enabled();
};

}  // namespace game
