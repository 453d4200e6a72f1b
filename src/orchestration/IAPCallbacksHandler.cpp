#include "orchestration/IAPCallbacksHandler.h"

#include "engine/core/Log.h"
#include "orchestration/AdManagerHooks.h"
#include "wallet/StoreManager.h"

namespace game {

void IAPCallbacksHandler::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
    if (rewardType == AdManager::RewardType::WelcomeGift ||
        rewardType == AdManager::RewardType::WatchVideoAgain)
        return;
    if (coins <= 0) {
        engine::logInfo("------ AddCoins: nothing to pay (", coins, ")");
        return;
    }
    if (auto* popups = AdManagerHooks::popups()) {
        if (popups->openCoinClaim(coins, int(rewardDescType))) return;
    }
    engine::logInfo("------ AddCoins: no coin claim popup, ", coins, " coins to the wallet");
    StoreManager::AddCoins(coins, 0);
}

void IAPCallbacksHandler::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded) return;
    AdManager* manager = AdManager::instance;
    if (!manager) return;
    switch (manager->VideoRewardType) {
        case AdManager::RewardType::Coins:
            engine::logInfo("------ Give coins as reward");
            AddCoins(manager->VideoRewardCoins, AdManager::RewardDescType::WatchVideo,
                     AdManager::RewardType::Coins);
            break;
        case AdManager::RewardType::DoubleCoins:
            engine::logInfo("----- Give Double coins as reward");
            break;
        case AdManager::RewardType::Resume:
            engine::logInfo("----- Resume Game play");
            break;
        default:
            break;
    }
}

}  // namespace game
