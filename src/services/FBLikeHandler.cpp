/*
 * Passes RewardCoins on to SocialOrchestration::FBLike, or does nothing without an instance.
 */
#include "services/FBLikeHandler.h"

#include "services/SocialOrchestration.h"

namespace game {

void FBLikeHandler::BuyClicked() {
    if (auto* o = SocialOrchestration::instance()) o->FBLike(RewardCoins);
}

}  // namespace game
