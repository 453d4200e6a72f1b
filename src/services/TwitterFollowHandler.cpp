/*
 * Forwards a click with the reward amount the button holds at that moment.
 */
#include "services/TwitterFollowHandler.h"

#include "services/SocialOrchestration.h"

namespace game {

void TwitterFollowHandler::BuyClicked() {
    if (auto* o = SocialOrchestration::instance()) o->TwitterFollow(RewardCoins);
}

}  // namespace game
