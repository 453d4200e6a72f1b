/*
 * Builds both settings objects once, at construction, and keeps them for its callers, while the
 * network check asks RemoteServices anew each time.
 */
#include "orchestration/StandaloneRemoteHost.h"

#include "orchestration/RemoteServices.h"

namespace game {

StandaloneRemoteHost::StandaloneRemoteHost(const RemoteConfigSettings& settings)
    : adManager_(AdManagerSettings::fromSettings(settings)),
      allAdsHandler_(AllAdsHandlerSettings::fromSettings(settings)),
      resolution_(settings.gameResolution) {}

bool StandaloneRemoteHost::isNetworkReachable() {
    return RemoteServices::get().reachable();
}

}  // namespace game
