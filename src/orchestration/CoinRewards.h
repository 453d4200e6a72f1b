#pragma once
#include "orchestration/Rewards.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

// Coin rewards paid after a wait (a follow, a share, a rating): each on its own timer of the
// owner's object on game time, so a second never replaces the first, then through
// IAPCallbacksHandler::AddCoins (the coin claim popup, else the wallet).
class CoinRewards {
  public:
    explicit CoinRewards(engine::Component& owner) : owner_(owner) {}

    void payLater(float seconds, int coins, RewardDescType what);
    // Payments asked for and not made yet (each will show a claim).
    int due() const { return due_; }

  private:
    engine::Component& owner_;
    int schedules_ = 0;  // numbers the timers
    int due_ = 0;
};

}  // namespace game
