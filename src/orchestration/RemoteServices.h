#pragma once
#include <filesystem>

#include "orchestration/RemoteConfigSettings.h"

namespace platform {
class HttpClient;
class NetworkReachability;
}  // namespace platform

namespace game {

// The outside world the remote configuration uses: the app sets it once at start (tests set their
// fakes). Until then there is no client (every fetch fails with a log line), no network, and the
// cache lives in the system's temporary folder.
struct RemoteServices {
    platform::HttpClient* http = nullptr;
    platform::NetworkReachability* reachability = nullptr;
    // The persistent data folder; house-ad videos and pictures are cached here.
    std::filesystem::path dataFolder;
    RemoteConfigSettings settings;

    static void set(RemoteServices services);
    static const RemoteServices& get();
    // Back to nothing set.
    static void reset();

    // The data folder, or the temporary folder's "pinfish-remote" when none is set.
    std::filesystem::path cacheFolder() const;
    bool reachable() const;
};

}  // namespace game
