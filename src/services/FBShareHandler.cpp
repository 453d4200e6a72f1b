/*
 * Forwards the click's RewardCoins to the orchestrator's share call; without an orchestrator the
 * click does nothing.
 */
#include "services/FBShareHandler.h"

#include "services/SocialOrchestration.h"

namespace game {

void FBShareHandler::BuyClicked() {
    if (auto* o = SocialOrchestration::instance()) o->FacebookShare(RewardCoins);
}

}  // namespace game
