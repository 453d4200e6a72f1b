#pragma once
#include <filesystem>
#include <optional>

#include "orchestration/RemoteConfigSettings.h"

namespace platform {
class HttpClient;
class NetworkReachability;
}  // namespace platform

namespace app {
class InstalledServices;
}  // namespace app

namespace game {

// The outside world the remote configuration uses, put in place with the other services by
// app::InstalledServices. Anything left unset falls back: the HTTP client and the reachability
// query to the app's (game::Network), the settings to the bundled assets/remote/settings.json (read
// once), and the cache folder to the system's temporary folder's "pinfish-remote" (so nothing
// lands in a player's folder by accident). The app gives the data folder.
struct RemoteServices {
    platform::HttpClient* http = nullptr;
    platform::NetworkReachability* reachability = nullptr;
    // The persistent data folder; house-ad videos and pictures are cached here.
    std::filesystem::path dataFolder{};
    std::optional<RemoteConfigSettings> settings{};

    static const RemoteServices& get();

    bool operator==(const RemoteServices&) const = default;

    // Null when neither this nor the app has a client.
    platform::HttpClient* httpClient() const;
    bool reachable() const;
    const RemoteConfigSettings& config() const;
    std::filesystem::path cacheFolder() const;

  private:
    friend class app::InstalledServices;
    static void set(RemoteServices services);
};

}  // namespace game
