#pragma once
#include <memory>

#include "AppOptions.h"
#include "AutoPlayer.h"
#include "Runtime.h"
#include "engine/render/Display.h"
#include "platform/Analytics.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"
#include "platform/LinkOpener.h"
#include "platform/NetworkReachability.h"
#include "platform/Vibrator.h"
#include "platform/desktop/LocalTestAdNetwork.h"

namespace app {

// Owns the display, the saved state and the running game, and runs the frame loop until quit or
// the frame/second limit.
class App {
  public:
    explicit App(AppOptions options);
    ~App();

    // Process exit code.
    int run();

  private:
    bool start();
    void pumpEvents();
    bool screenshotDue() const;
    void takeDueScreenshots();
    bool limitReached() const;

    AppOptions options_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::KeyValueStore> saveLog_;  // --log-saves: store_ with its writes reported
    std::unique_ptr<AutoPlayer> autoPlayer_;
    std::unique_ptr<platform::Vibrator> vibrator_;
    std::unique_ptr<platform::LinkOpener> linkOpener_;
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<platform::NetworkReachability> reachability_;
    std::unique_ptr<platform::Analytics> analytics_;
    std::unique_ptr<platform::LocalTestAdNetwork> primaryAds_;
    std::unique_ptr<platform::LocalTestAdNetwork> secondaryAds_;
    engine::Display display_;
    std::unique_ptr<Runtime> runtime_;
    std::size_t nextScreenshot_ = 0;
    bool quit_ = false;
    bool failed_ = false;
};

}  // namespace app
