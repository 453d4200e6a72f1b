#pragma once
#include "engine/core/Component.h"

namespace game {

// One of the small link buttons (like, share, follow, leaderboard, achievements): when it starts
// it adds one click action to the Button of its own object, which runs BuyClicked.
class LinkButton : public engine::Component {
  public:
    virtual void BuyClicked() = 0;

  protected:
    void onStart() override;
};

}  // namespace game
