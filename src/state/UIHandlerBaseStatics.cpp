/*
 * Restores the screen controller's launch values, repeating the header's initializers, so change
 * both together.
 */
#include "state/UIHandlerBaseStatics.h"

namespace game {

void UIHandlerBaseStatics::resetStatics() {
    StartPageIndex = 0;
    GameSceneName = "MainGame_New";
    starsCollected = 0;
    totalRetrys = 0;
    showFishUnlockOnLc = false;
    lcIndex = 2;
    lfIndex = 1;
    preLf = 3;
    skinIndex = 0;
}

}  // namespace game
