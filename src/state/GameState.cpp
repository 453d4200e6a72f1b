/*
 * Resets four independent groups of statics, each through its own resetStatics.
 */
#include "state/GameState.h"

namespace game {

void resetStatics() {
    GameManagerStatics::resetStatics();
    LevelSelectionHandlerStatics::resetStatics();
    UIHandlerBaseStatics::resetStatics();
    StoreManagerStatics::resetStatics();
}

}  // namespace game
