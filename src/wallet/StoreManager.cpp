/*
 * Changes the coin balance: a new total is worked out, clamped, then cached, saved and announced,
 * in that order, so a listener that calls GetCoins already reads the new value.
 */
#include "wallet/StoreManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
// Takes 64 bits so the sum cannot overflow before the clamp: INT_MAX + 1 gives INT_MAX, and 30 -
// 50 gives 0.
int clampCoins(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

void saveAndNotify(int total) {
    WalletState::totalCoins = total;
    Prefs::set(SavedKeys::totalCoins, total);
    if (WalletState::coinsUpdatedEvent.hasListeners()) WalletState::coinsUpdatedEvent.raise();
}
}  // namespace

int StoreManager::GetCoins() {
    totalCoins = Prefs::get(SavedKeys::totalCoins, totalCoins);
    return totalCoins;
}

void StoreManager::AddCoins(int coins, int /*toastEnable*/) {
    totalCoins = GetCoins();
    saveAndNotify(clampCoins(std::int64_t(totalCoins) + coins));
    engine::logDesign(LogText::addCoins, coins);
}

void StoreManager::DeductCoins(int coins) {
    saveAndNotify(clampCoins(std::int64_t(totalCoins) - coins));
}

}  // namespace game
