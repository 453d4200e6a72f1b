/*
 * Resets the level map's own statics, which are stored separately from those of the same name in
 * LevelProgress.
 */
#include "state/LevelSelectionHandlerStatics.h"

namespace game {

void LevelSelectionHandlerStatics::resetStatics() {
    currentLevel = 1;
    unlockedLevels = 0;
    chosenLevel = 0;
}

}  // namespace game
