/*
 * Forwards a click with the reward amount the button holds at that moment.
 */
#include "services/YoutubeSubscribeHandler.h"

#include "services/SocialOrchestration.h"

namespace game {

void YoutubeSubscribeHandler::BuyClicked() {
    if (auto* o = SocialOrchestration::instance()) o->YoutubeSubscribe(RewardCoins);
}

}  // namespace game
