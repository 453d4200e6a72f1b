/*
 * Holds one process-wide RemoteServices that set replaces whole and get reads, and resolves an
 * unset member to its fallback at the time of the call.
 */
#include "orchestration/RemoteServices.h"

#include <system_error>

#include "platform/NetworkReachability.h"
#include "services/Network.h"

namespace game {

namespace {
RemoteServices& current() {
    static RemoteServices services;
    return services;
}
}  // namespace

void RemoteServices::set(RemoteServices services) {
    current() = std::move(services);
}

const RemoteServices& RemoteServices::get() {
    return current();
}

platform::HttpClient* RemoteServices::httpClient() const {
    return http ? http : Network::http();
}

bool RemoteServices::reachable() const {
    return reachability ? reachability->isReachable() : Network::isReachable();
}

const RemoteConfigSettings& RemoteServices::config() const {
    // The reference into settings lasts only until set replaces them; the bundled values are
    // loaded on the first call that needs them and kept for the rest of the run.
    if (settings) return *settings;
    static const RemoteConfigSettings bundled =
        RemoteConfigSettings::load(RemoteConfigSettings::bundledFile());
    return bundled;
}

std::filesystem::path RemoteServices::cacheFolder() const {
    if (!dataFolder.empty()) return dataFolder;
    std::error_code ec;
    auto temp = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : temp) / "pinfish-remote";
}

}  // namespace game
