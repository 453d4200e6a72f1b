#include "DesktopPlatform.h"

#include <arpa/inet.h>

#include "engine/content/ContentPaths.h"
#include "engine/content/SettingsFile.h"
#include "engine/core/Log.h"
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
#include "services/ServiceSettings.h"
#include "state/LogText.h"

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
    linkOpener_ = std::make_unique<platform::DesktopLinkOpener>(!options.headless);
    makeNetwork(options);
    makeServicePlatforms(options);
    makeTestAds();

    Services services;
    services.store = options.store;
    services.vibrator = vibrator_.get();
    services.linkOpener = linkOpener_.get();
    services.http = http_.get();
    services.reachability = reachability_.get();
    services.analytics = analytics_.get();
    services.primaryAds = primaryAds_.get();
    services.secondaryAds = secondaryAds_.get();
    services.gameServices = games_.get();
    services.notifications = reminders_.get();
    services.bridge = bridge_.get();
    // Downloaded house-ad videos and pictures are kept beside the saved state.
    services.remote.dataFolder = options.dataFolder;
    services.remote.settings = options.remote;
    installed_.emplace(services);
}

void DesktopPlatform::makeNetwork(const PlatformOptions& options) {
    // file: addresses reach only the bundled sample documents, which --offline keeps.
    platform::CurlHttpClient::Options http;
    http.fileRoot = engine::ContentPaths::bundled().root / "remote";
    http.offline = options.offline;
    http_ = std::make_unique<platform::CurlHttpClient>(std::move(http));
    // Documents served on this machine are reachable without an outside network.
    const bool localHost = isLoopbackAddress(options.remote.documentHost);
    reachability_ = std::make_unique<platform::DesktopReachability>(options.offline, localHost);
    analytics_ = std::make_unique<platform::JsonLinesAnalytics>(options.dataFolder / "analytics.jsonl");
    if (options.offline) engine::logInfo(game::LogText::offline);
}

void DesktopPlatform::makeServicePlatforms(const PlatformOptions& options) {
    games_ = std::make_unique<platform::DesktopGameServices>(
        options.dataFolder, game::ServiceSettings::get().desktopSignInSucceeds);
    reminders_ = std::make_unique<platform::DesktopNotifications>(options.dataFolder);
    bridge_ = std::make_unique<platform::DesktopPhoneBridge>(options.quit);
}

void DesktopPlatform::makeTestAds() {
    // No real ad SDK runs here: two local test networks stand in for the primary and secondary ones.
    const auto ads = platform::LocalTestAdSettings::load(engine::bundledSettingsFile("test-ads.json"));
    primaryAds_ = std::make_unique<platform::LocalTestAdNetwork>("primary", ads.of("primary"), ads.seed);
    secondaryAds_ =
        std::make_unique<platform::LocalTestAdNetwork>("secondary", ads.of("secondary"), ads.seed);
    // Like real networks they need the network (--offline takes it away).
    primaryAds_->setReachability(reachability_.get());
    secondaryAds_->setReachability(reachability_.get());
}

DesktopPlatform::~DesktopPlatform() {
    // The game objects went first (they may cancel their downloads as they go); downloads still
    // pending are dropped with the client.
    presentAdsWith(nullptr);
    installed_.reset();
}

void DesktopPlatform::presentAdsWith(platform::AdPresenter* presenter) {
    if (primaryAds_) primaryAds_->setPresenter(presenter);
    if (secondaryAds_) secondaryAds_->setPresenter(presenter);
}

}  // namespace app
