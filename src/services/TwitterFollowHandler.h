#pragma once
#include "services/LinkButton.h"

namespace game {

// The Twitter follow button: a click calls the orchestrator's TwitterFollow(RewardCoins), when there is one.
class TwitterFollowHandler : public LinkButton {
  public:
    int RewardCoins = 0;

    void BuyClicked() override;
};

}  // namespace game
