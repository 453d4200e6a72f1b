/*
 * Resets each state struct in turn; a new struct of statics needs its own call here, or its values
 * carry over into the next test.
 */
#include "state/GameState.h"

namespace game {

void resetStatics() {
    LevelPlayState::resetStatics();
    LevelProgress::resetStatics();
    ScreenState::resetStatics();
    WalletState::resetStatics();
}

}  // namespace game
