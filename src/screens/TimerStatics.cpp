/*
 * Reads the shared seconds count as a whole number and sets it back to its launch value.
 */
#include "screens/TimerStatics.h"

#include "engine/core/Log.h"
#include "state/Rounding.h"

namespace game {

int TimerStatics::TimeSpent() {
    engine::logInfo("TimeSpent ", timeSpend);
    return roundHalfEven(timeSpend);
}

void TimerStatics::resetStatics() {
    timeSpend = 1;
}

}  // namespace game
