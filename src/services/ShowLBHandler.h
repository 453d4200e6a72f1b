#pragma once
#include "services/LinkButton.h"

namespace game {

// The leaderboard button: a click calls the orchestrator's ShowLeaderBoards, when there is one.
class ShowLBHandler : public LinkButton {
  public:
    void BuyClicked() override;
};

}  // namespace game
