#pragma once
#include "engine/core/Component.h"
#include "state/WalletState.h"

namespace game {

// The coin wallet. The saved "totalCoins" is the truth; totalCoins is its cache. Every change is
// saved at once, clamped to 0 .. INT_MAX, and coinsUpdatedEvent is raised before the call returns.
// Everything is static: the scene component only lets content place one.
class StoreManager : public engine::Component, public WalletState {
  public:
    // The saved total (the cache when nothing is saved); refreshes the cache.
    static int GetCoins();
    // A signed amount, from the saved total. toastEnable is accepted for callers and has no effect.
    static void AddCoins(int coins, int toastEnable);
    // From the cached total; callers check the balance with GetCoins first.
    static void DeductCoins(int coins);
};

}  // namespace game
