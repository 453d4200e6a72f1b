#pragma once
#include "services/LinkButton.h"

namespace game {

// The achievements button: a click calls the orchestrator's ShowAchievements, when there is one.
class ShowAchHandler : public LinkButton {
  public:
    void BuyClicked() override;
};

}  // namespace game
