#pragma once
#include "orchestration/RemoteConfigHost.h"
#include "orchestration/RemoteConfigSettings.h"

namespace game {

// The host the remote reader fills when no orchestrator has registered: it keeps the settings and
// answers the network check from RemoteServices; the orchestrator's calls do nothing here.
class StandaloneRemoteHost : public RemoteConfigHost {
  public:
    explicit StandaloneRemoteHost(const RemoteConfigSettings& settings);

    AdManagerSettings& adManager() override { return adManager_; }
    AllAdsHandlerSettings& allAdsHandler() override { return allAdsHandler_; }
    GameResolution gameResolution() const override { return resolution_; }
    bool isNetworkReachable() override;

  private:
    AdManagerSettings adManager_;
    AllAdsHandlerSettings allAdsHandler_;
    GameResolution resolution_;
};

}  // namespace game
