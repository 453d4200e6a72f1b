#pragma once
#include "services/LinkButton.h"

namespace game {

// A follow or share button: a click calls the orchestrator's operation for its network with its
// reward (when there is an orchestrator). One component for every network; `network` says which.
class SocialButton : public LinkButton {
  public:
    enum class Network { FacebookLike, FacebookShare, InstagramFollow, TwitterFollow, YoutubeSubscribe };

    Network network = Network::FacebookLike;
    int RewardCoins = 0;

    void BuyClicked() override;
};

}  // namespace game
