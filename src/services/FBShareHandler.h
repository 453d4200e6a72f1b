#pragma once
#include "services/LinkButton.h"

namespace game {

// The Facebook share button: a click calls the orchestrator's FacebookShare(RewardCoins), when there is one.
class FBShareHandler : public LinkButton {
  public:
    int RewardCoins = 0;

    void BuyClicked() override;
};

}  // namespace game
