#pragma once
#include "state/MulticastEvent.h"

namespace game {

// The coin total as the wallet caches it, and the event raised when it changes; StoreManager derives
// from this.
struct WalletState {
    // Cache of the saved coin total; 0 at launch.
    static inline int totalCoins = 0;
    // Raised after every change of the total.
    static inline MulticastEvent<> coinsUpdatedEvent;

    static void resetStatics();
};

}  // namespace game
