#include "DesktopPlatform.h"

#include <arpa/inet.h>

#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"
#include "feedback/Vibration.h"
#include "orchestration/RemoteServices.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopLinkOpener.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopPhoneBridge.h"
#include "platform/desktop/DesktopReachability.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/desktop/LocalTestAdNetwork.h"
#include "platform/desktop/LocalTestAdSettings.h"
#include "platform/desktop/SdlVibrator.h"
#include "services/Ads.h"
#include "services/Links.h"
#include "services/Network.h"
#include "services/ServicePlatforms.h"
#include "services/ServiceSettings.h"

namespace app {

bool isLoopbackAddress(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string host = url.substr(scheme + 3);
    host = host.substr(0, host.find('/'));
    if (host.rfind("[::1]", 0) == 0) return true;
    host = host.substr(0, host.find(':'));
    in_addr ip{};
    if (::inet_pton(AF_INET, host.c_str(), &ip) == 1) return (ntohl(ip.s_addr) >> 24) == 127;
    return host == "localhost";
}

DesktopPlatform::DesktopPlatform(PlatformOptions options) {
    vibrator_ = std::make_unique<platform::SdlVibrator>(!options.headless);
    game::Vibration::setVibrator(vibrator_.get());
    linkOpener_ = std::make_unique<platform::DesktopLinkOpener>(!options.headless);
    game::Links::setOpener(linkOpener_.get());

    // file: addresses reach only the bundled sample documents, which --offline keeps.
    platform::CurlHttpClient::Options http;
    http.fileRoot = engine::ContentPaths::bundled().root / "remote";
    http.offline = options.offline;
    http_ = std::make_unique<platform::CurlHttpClient>(std::move(http));
    game::Network::setHttp(http_.get());
    // Documents served on this machine are reachable without an outside network.
    const bool localHost = isLoopbackAddress(options.remote.documentHost);
    reachability_ = std::make_unique<platform::DesktopReachability>(options.offline, localHost);
    game::Network::setReachability(reachability_.get());
    analytics_ = std::make_unique<platform::JsonLinesAnalytics>(options.dataFolder / "analytics.jsonl");
    game::Network::setAnalytics(analytics_.get());
    // Downloaded house-ad videos and pictures are kept beside the saved state.
    game::RemoteServices remote;
    remote.dataFolder = options.dataFolder;
    remote.settings = options.remote;
    game::RemoteServices::set(std::move(remote));
    if (options.offline) engine::logInfo("offline: the network is treated as unreachable");

    games_ = std::make_unique<platform::DesktopGameServices>(
        options.dataFolder, game::ServiceSettings::get().desktopSignInSucceeds);
    reminders_ = std::make_unique<platform::DesktopNotifications>(options.dataFolder);
    bridge_ = std::make_unique<platform::DesktopPhoneBridge>(std::move(options.quit));
    game::ServicePlatforms::setGameServices(games_.get());
    game::ServicePlatforms::setNotifications(reminders_.get());
    game::ServicePlatforms::setBridge(bridge_.get());

    // No real ad SDK runs here: two local test networks stand in for the primary and secondary ones.
    const auto ads = platform::LocalTestAdSettings::load(engine::ContentPaths::bundled().root / "settings" /
                                                         "test-ads.json");
    primaryAds_ = std::make_unique<platform::LocalTestAdNetwork>("primary", ads.of("primary"), ads.seed);
    secondaryAds_ =
        std::make_unique<platform::LocalTestAdNetwork>("secondary", ads.of("secondary"), ads.seed);
    // Like real networks they need the network (--offline takes it away).
    primaryAds_->setReachability(reachability_.get());
    secondaryAds_->setReachability(reachability_.get());
    game::Ads::setPrimary(primaryAds_.get());
    game::Ads::setSecondary(secondaryAds_.get());
}

DesktopPlatform::~DesktopPlatform() {
    presentAdsWith(nullptr);
    game::Ads::setPrimary(nullptr);
    game::Ads::setSecondary(nullptr);
    primaryAds_.reset();
    secondaryAds_.reset();
    game::ServicePlatforms::setGameServices(nullptr);
    game::ServicePlatforms::setNotifications(nullptr);
    game::ServicePlatforms::setBridge(nullptr);
    bridge_.reset();
    reminders_.reset();
    games_.reset();
    // After the game objects, which may cancel their downloads as they go; pending ones are dropped.
    game::Network::setHttp(nullptr);
    game::Network::setReachability(nullptr);
    game::Network::setAnalytics(nullptr);
    game::RemoteServices::reset();
    http_.reset();
    reachability_.reset();
    analytics_.reset();
    game::Links::setOpener(nullptr);
    game::Vibration::setVibrator(nullptr);
    vibrator_.reset();
    linkOpener_.reset();
}

void DesktopPlatform::presentAdsWith(platform::AdPresenter* presenter) {
    if (primaryAds_) primaryAds_->setPresenter(presenter);
    if (secondaryAds_) secondaryAds_->setPresenter(presenter);
}

}  // namespace app
