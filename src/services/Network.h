#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "platform/Analytics.h"
#include "platform/HttpClient.h"

namespace platform {
class NetworkReachability;
}  // namespace platform

namespace app {
class InstalledServices;
}  // namespace app

namespace game {

// The game's way to the network platform: the HTTP client, reachability and analytics that
// app::InstalledServices put in place (the desktop's, or a test's fakes). The app polls the client
// once per frame, so game code only starts requests and handles their callbacks.
class Network {
  public:
    // Null when not there.
    static platform::HttpClient* http();
    static platform::NetworkReachability* reachability();
    static platform::Analytics* analytics();

    // A GET whose callback is skipped once `owner` has ended (a component destroyed with its scene
    // before the answer came), so callbacks may use the component freely. Cancelling the id in
    // onDestroy also works and frees the transfer sooner. Without a client: a warning, returns 0,
    // and the callback never runs.
    static platform::HttpClient::RequestId get(const std::string& url, platform::HttpKind kind,
                                               const engine::Lifetime& owner,
                                               platform::HttpClient::Callback done);
    // Runs the finished requests' callbacks; the app calls it once per frame, before the frame.
    static void poll();

    // False without a reachability query set.
    static bool isReachable();
    // Without an analytics sink the event is logged at debug level and dropped.
    static void logEvent(const std::string& name, const platform::Analytics::Parameters& parameters = {});

  private:
    friend class app::InstalledServices;
    static void setHttp(platform::HttpClient* http);
    static void setReachability(platform::NetworkReachability* reachability);
    static void setAnalytics(platform::Analytics* analytics);
};

}  // namespace game
