#pragma once
#include "services/LinkButton.h"

namespace game {

// The YouTube subscribe button: a click calls the orchestrator's YoutubeSubscribe(RewardCoins), when there is
// one.
class YoutubeSubscribeHandler : public LinkButton {
  public:
    int RewardCoins = 0;

    void BuyClicked() override;
};

}  // namespace game
