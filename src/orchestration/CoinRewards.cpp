/*
 * Turns each promised payment into a separately named timer, with due_ counting those still
 * waiting.
 */
#include "orchestration/CoinRewards.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "orchestration/IAPCallbacksHandler.h"

namespace game {

void CoinRewards::payLater(float seconds, int coins, RewardDescType what) {
    ++due_;
    owner_.invoke("AddCoinsWithDelay#" + std::to_string(++schedules_), std::max(0.0f, seconds),
                  [this, coins, what] {
                      // Taken off first, so code reached from AddCoins already sees this payment
                      // gone from due().
                      --due_;
                      IAPCallbacksHandler::AddCoins(coins, what, RewardType::Coins);
                  });
}

}  // namespace game
