/*
 * Zeroes the cached coin total and drops its listeners, without raising the event.
 */
#include "state/StoreManagerStatics.h"

namespace game {

void StoreManagerStatics::resetStatics() {
    totalCoins = 0;
    coinsUpdatedEvent.clear();
}

}  // namespace game
