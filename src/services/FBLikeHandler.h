#pragma once
#include "services/LinkButton.h"

namespace game {

// The Facebook like button: a click calls the orchestrator's FBLike(RewardCoins), when there is one.
class FBLikeHandler : public LinkButton {
  public:
    int RewardCoins = 0;

    void BuyClicked() override;
};

}  // namespace game
