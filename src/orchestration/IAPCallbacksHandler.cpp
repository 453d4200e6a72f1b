/*
 * Settles coin rewards: AddCoins offers the sum to the claim popup first and falls back to the
 * wallet, and VideoRewardCallback routes watched videos with a Coins reward into it.
 */
#include "orchestration/IAPCallbacksHandler.h"

#include "engine/core/Log.h"
#include "orchestration/AdManagerHooks.h"
#include "wallet/StoreManager.h"

namespace game {

void IAPCallbacksHandler::AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType) {
    if (rewardType == RewardType::WelcomeGift || rewardType == RewardType::WatchVideoAgain) return;
    // Zero and negative sums stop here, so neither the popup nor the wallet sees them.
    if (coins <= 0) {
        engine::logInfo("------ AddCoins: nothing to pay (", coins, ")");
        return;
    }
    if (auto* popups = AdManagerHooks::popups()) {
        // True means the popup has taken the payment over; going on to the wallet then would pay
        // twice.
        if (popups->openCoinClaim(coins, rewardDescType)) return;
    }
    engine::logInfo("------ AddCoins: no coin claim popup, ", coins, " coins to the wallet");
    StoreManager::AddCoins(coins, 0);
}

void IAPCallbacksHandler::VideoRewardCallback(bool isRewarded, int coins, RewardType type) {
    if (!isRewarded) return;
    switch (type) {
        case RewardType::Coins:
            engine::logInfo("------ Give coins as reward");
            AddCoins(coins, RewardDescType::WatchVideo, RewardType::Coins);
            break;
        case RewardType::DoubleCoins:
            engine::logInfo("----- Give Double coins as reward");
            break;
        case RewardType::Resume:
            engine::logInfo("----- Resume Game play");
            break;
        default:
            break;
    }
}

}  // namespace game
