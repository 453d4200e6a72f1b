#pragma once
#include "state/GameManagerStatics.h"
#include "state/LevelSelectionHandlerStatics.h"
#include "state/StoreManagerStatics.h"
#include "state/UIHandlerBaseStatics.h"

namespace game {

// Every process-wide static of the game back to its launch value, as if the app had restarted.
// Saved keys are untouched. For tests.
void resetStatics();

}  // namespace game
