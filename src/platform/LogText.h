#pragma once
// The platform's log lines that tests and tools look for; the code that writes a line and the code
// that looks for it both use these.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::LogText {

// The phone bridge was asked to end the game (the exit popup's yes).
inline constexpr char leavingTheGame[] = "leaving the game";

// A plain vibration on the desktop, where a phone would buzz: vibrate MS ms
inline std::string vibrate(std::int64_t milliseconds) {
    return "vibrate " + std::to_string(milliseconds) + " ms";
}
// A pattern there: its step count, its on-times together, whether it repeats.
inline std::string vibratePattern(std::size_t steps, std::int64_t onMilliseconds, bool repeats) {
    return "vibrate pattern of " + std::to_string(steps) + " steps, " + std::to_string(onMilliseconds) +
           " ms on" + (repeats ? ", repeating" : "");
}

// The data folder could not be made; the line goes on with the folder and the reason.
inline constexpr char cannotCreateDataFolder[] = "Cannot create the data folder ";
// The saved state could not be opened or made anywhere: this run keeps it in memory.
inline constexpr char savedStateInMemory[] =
    "Keeping saved state in memory for this run; nothing will be kept after exit";

// A test ad network's load, "ads NETWORK: KIND ID" and then one of these (a failure with its
// reason); KIND is one of the two kinds.
inline constexpr char interstitialAd[] = "interstitial";
inline constexpr char rewardedVideoAd[] = "rewarded video";
inline constexpr char adLoaded[] = " loaded";
inline constexpr char adFailedToLoad[] = " failed to load: ";

}  // namespace platform::LogText
