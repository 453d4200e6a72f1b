/*
 * Repeats by hand the initial values from the struct's declarations, so a new field or a changed
 * default must be entered in both places.
 */
#include "state/LevelPlayState.h"

namespace game {

void LevelPlayState::resetStatics() {
    isPause = false;
    gameActive = false;
    _mode = GameMode::Classic;
    Score = 0;
    coinsCollected = 0;
    alwaysResume = false;
    isBonusLevel = false;
    // Back to the shorter first boss cycle, since later cycles use 7.
    bossLevel = 4;
    isBossLevel = false;
    totalCompletes = 0;
    completesCount = 0;
    completesForChest = 0;
    completesForUpgrade = 0;
    chestToOpenLevels = 3;
    levelFinished = false;
    needIntro = true;
    selectedTheme = 0;
    bonusLevelIndex = 0;
    keysEarned = 0;
    remainingSeconds = 0.0f;
}

}  // namespace game
