#pragma once
#include <filesystem>
#include <optional>

#include "orchestration/RemoteConfigSettings.h"

namespace platform {
class HttpClient;
class NetworkReachability;
}  // namespace platform

namespace game {

// The outside world the remote configuration uses. Anything left unset falls back: the HTTP client
// and the reachability query to the app's (game::Network), the settings to the bundled
// assets/remote/settings.json (read once), and the cache folder to the system's temporary folder's
// "pinfish-remote" (so nothing lands in a player's folder by accident). The app sets the data
// folder at start; tests set their fakes.
struct RemoteServices {
    platform::HttpClient* http = nullptr;
    platform::NetworkReachability* reachability = nullptr;
    // The persistent data folder; house-ad videos and pictures are cached here.
    std::filesystem::path dataFolder;
    std::optional<RemoteConfigSettings> settings;

    static void set(RemoteServices services);
    static const RemoteServices& get();
    // Back to nothing set.
    static void reset();

    // Null when neither this nor the app has a client.
    platform::HttpClient* httpClient() const;
    bool reachable() const;
    const RemoteConfigSettings& config() const;
    std::filesystem::path cacheFolder() const;
};

}  // namespace game
