#pragma once
#include "orchestration/Rewards.h"

namespace game {

// Where coin rewards go: the coin claim popup, or the wallet when no popup takes them, and the
// default dispatch of a rewarded video that nobody waits for. Stateless; everything is static.
class IAPCallbacksHandler {
  public:
    // Asks the coin claim popup to open with coins and what they are for, unless rewardType is
    // WelcomeGift or WatchVideoAgain (those pay nothing here). Without a popup that takes the
    // payment over, the coins go straight to the wallet, so a promised reward is never lost.
    static void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType);
    // A rewarded video's outcome with no caller waiting: pays `coins` by `type` when it was watched.
    static void VideoRewardCallback(bool isRewarded, int coins, RewardType type);
};

}  // namespace game
