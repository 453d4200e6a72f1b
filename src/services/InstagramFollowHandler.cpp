/*
 * Forwards the click's RewardCoins to the orchestrator's follow call; without an orchestrator the
 * click does nothing.
 */
#include "services/InstagramFollowHandler.h"

#include "services/SocialOrchestration.h"

namespace game {

void InstagramFollowHandler::BuyClicked() {
    if (auto* o = SocialOrchestration::instance()) o->InstagramFollow(RewardCoins);
}

}  // namespace game
