#pragma once
#include <string>

#include "platform/Analytics.h"

namespace platform {
class HttpClient;
class NetworkReachability;
}  // namespace platform

namespace game {

// The game's way to the network platform: the HTTP client, reachability and analytics. The app sets
// them once at start (and clears them before destroying them); tests set fakes. The app polls the
// client once per frame, so game code only starts requests and handles their callbacks.
class Network {
  public:
    static void setHttp(platform::HttpClient* http);
    static void setReachability(platform::NetworkReachability* reachability);
    static void setAnalytics(platform::Analytics* analytics);

    // Null until set.
    static platform::HttpClient* http();
    static platform::NetworkReachability* reachability();
    static platform::Analytics* analytics();

    // False without a reachability query set.
    static bool isReachable();
    // Without an analytics sink the event is logged at debug level and dropped.
    static void logEvent(const std::string& name, const platform::Analytics::Parameters& parameters = {});
};

}  // namespace game
