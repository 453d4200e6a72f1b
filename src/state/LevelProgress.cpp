/*
 * Restores level 1 with no progress loaded; a chosenLevel of 0 means no explicit choice, so the
 * newest level reached is played.
 */
#include "state/LevelProgress.h"

namespace game {

void LevelProgress::resetStatics() {
    currentLevel = 1;
    unlockedLevels = 0;
    chosenLevel = 0;
}

}  // namespace game
