#pragma once
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/ScreenState.h"
#include "state/WalletState.h"

namespace game {

// Every process-wide static of the game back to its launch value, as if the app had restarted.
// Saved keys are untouched. For tests.
void resetStatics();

}  // namespace game
