/*
 * Turns a click into the one orchestrator operation that matches the button's network.
 */
#include "services/SocialButton.h"

#include "services/SocialOrchestration.h"

namespace game {

void SocialButton::BuyClicked() {
    auto* o = SocialOrchestration::instance();
    if (!o) return;
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a Network added without one.
    switch (network) {
        case Network::FacebookLike:
            o->FBLike(RewardCoins);
            break;
        case Network::FacebookShare:
            o->FacebookShare(RewardCoins);
            break;
        case Network::InstagramFollow:
            o->InstagramFollow(RewardCoins);
            break;
        case Network::TwitterFollow:
            o->TwitterFollow(RewardCoins);
            break;
        case Network::YoutubeSubscribe:
            o->YoutubeSubscribe(RewardCoins);
            break;
    }
}

}  // namespace game
