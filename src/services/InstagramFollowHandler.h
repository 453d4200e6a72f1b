#pragma once
#include "services/LinkButton.h"

namespace game {

// The Instagram follow button: a click calls the orchestrator's InstagramFollow(RewardCoins), when there is
// one.
class InstagramFollowHandler : public LinkButton {
  public:
    int RewardCoins = 0;

    void BuyClicked() override;
};

}  // namespace game
