/*
 * Passes game events on to Vibration as buzzes, reading the saved switch afresh at each event, so
 * a change in the settings counts from the next one without any notice.
 */
#include "feedback/Haptics.h"

#include "feedback/Vibration.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

const std::vector<std::int64_t>& Haptics::winPattern() {
    static const std::vector<std::int64_t> pattern{0, 60, 90, 120};
    return pattern;
}

bool Haptics::enabled() {
    return Prefs::get(SavedKeys::vibration);
}

void Haptics::pinPulled() {
    if (enabled()) Vibration::Vibrate(kPinMilliseconds);
}

void Haptics::levelWon() {
    if (enabled()) Vibration::Vibrate(winPattern(), -1);
}

void Haptics::levelLost() {
    if (enabled()) Vibration::Vibrate(kFailMilliseconds);
}

}  // namespace game
