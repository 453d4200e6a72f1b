#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "Services.h"
#include "orchestration/RemoteConfigSettings.h"

namespace platform {
class AdPresenter;
class Analytics;
class CurlHttpClient;
class DesktopGameServices;
class DesktopNotifications;
class DesktopPhoneBridge;
class DesktopReachability;
class KeyValueStore;
class LinkOpener;
class LocalTestAdNetwork;
class Vibrator;
}  // namespace platform

namespace app {

struct PlatformOptions {
    std::filesystem::path dataFolder;
    // The saved keys of the data folder (SavedState's).
    platform::KeyValueStore* store = nullptr;
    // Links and buzzes are logged instead of reaching the desktop.
    bool headless = false;
    // No http or https request leaves the machine and the network reads as unreachable.
    bool offline = false;
    // Where the remote documents are and what the game is.
    game::RemoteConfigSettings remote;
    // Leaving the game (the phone bridge's) ends the run.
    std::function<void()> quit;
};

// The desktop's stand-ins for the phone's outside world, made for one run and installed, with the
// saved keys' store, as the game's services (app::InstalledServices): vibration, links, downloads,
// reachability, analytics, the remote documents' services, game services, reminders, the web-view
// bridge and the two test ad networks. All are taken back when this goes.
class DesktopPlatform {
  public:
    explicit DesktopPlatform(PlatformOptions options);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // The test ads are drawn by the running game's overlay; null before it exists and once it goes.
    void presentAdsWith(platform::AdPresenter* presenter);

    platform::CurlHttpClient& http() { return *http_; }
    platform::LocalTestAdNetwork& primaryAds() { return *primaryAds_; }
    platform::LocalTestAdNetwork& secondaryAds() { return *secondaryAds_; }
    platform::DesktopPhoneBridge& bridge() { return *bridge_; }
    platform::DesktopReachability& reachability() { return *reachability_; }

  private:
    void makeNetwork(const PlatformOptions& options);
    void makeServicePlatforms(const PlatformOptions& options);
    void makeTestAds();

    // Members end in reverse order: the installed services first, then the ad networks, then what
    // they use.
    std::unique_ptr<platform::Vibrator> vibrator_;
    std::unique_ptr<platform::LinkOpener> linkOpener_;
    std::unique_ptr<platform::Analytics> analytics_;
    std::unique_ptr<platform::DesktopReachability> reachability_;
    std::unique_ptr<platform::CurlHttpClient> http_;
    std::unique_ptr<platform::DesktopGameServices> games_;
    std::unique_ptr<platform::DesktopNotifications> reminders_;
    std::unique_ptr<platform::DesktopPhoneBridge> bridge_;
    std::unique_ptr<platform::LocalTestAdNetwork> secondaryAds_;
    std::unique_ptr<platform::LocalTestAdNetwork> primaryAds_;
    std::optional<InstalledServices> installed_;
};

// Whether the address names this machine (localhost, 127.x.x.x, [::1]): a document host there is
// reached without any outside network.
bool isLoopbackAddress(const std::string& url);

}  // namespace app
