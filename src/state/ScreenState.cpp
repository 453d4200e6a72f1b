/*
 * Puts the shared screen state back to the header's initial values, which must be kept in step
 * here.
 */
#include "state/ScreenState.h"

namespace game {

void ScreenState::resetStatics() {
    StartPageIndex = 0;
    GameSceneName = "MainGame_New";
    starsCollected = 0;
    totalRetries = 0;
    showFishUnlockOnLc = false;
    failedLevel = 0;
    failsOfLevel = 0;
    lcIndex = 2;
    lfIndex = 1;
    preLf = 3;
    skinIndex = 0;
}

}  // namespace game
