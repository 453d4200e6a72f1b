/*
 * Builds the starting settings of the orchestrator and the ad mediation, laying the game's
 * configured addresses and ids over the construction defaults.
 */
#include "orchestration/AdManagerSettings.h"

#include "orchestration/RemoteConfigSettings.h"

namespace game {

AdManagerSettings AdManagerSettings::fromSettings(const RemoteConfigSettings& settings) {
    AdManagerSettings s;
    s.AllCommonUrl = settings.allCommonUrl();
    s.MenuAdUrl = settings.menuAdUrl();
    s.ShareUrl = settings.shareUrl;
    // Follows AdDelay: 90 gives -90.
    s.LastAdShownTime = -float(s.AdDelay);
    return s;
}

AllAdsHandlerSettings AllAdsHandlerSettings::fromSettings(const RemoteConfigSettings& settings) {
    AllAdsHandlerSettings s;
    s.FBInterstitialID = settings.fbInterstitialId;
    s.FBRewardedID = settings.fbRewardedId;
    return s;
}

}  // namespace game
