#pragma once
#include "state/MulticastEvent.h"

namespace game {

// Listener of coin-total changes: no arguments, no result.
using CoinsUpdateStatus = std::function<void()>;

// Process-wide state of the coin wallet; StoreManager derives from this.
struct StoreManagerStatics {
    // Cache of the saved coin total; 0 at launch.
    static inline int totalCoins = 0;
    // Raised after every change of the total.
    static inline MulticastEvent<> coinsUpdatedEvent;

    static void resetStatics();
};

}  // namespace game
