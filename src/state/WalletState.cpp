/*
 * Zeroes the cached total without touching the saved one, and clears the event.
 */
#include "state/WalletState.h"

namespace game {

void WalletState::resetStatics() {
    totalCoins = 0;
    coinsUpdatedEvent.clear();
}

}  // namespace game
