#include "App.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "SaveLog.h"
#include "economy/Vibration.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/RemoteServices.h"
#include "platform/DataFolder.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopLinkOpener.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopPhoneBridge.h"
#include "platform/desktop/DesktopReachability.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/desktop/SdlVibrator.h"
#include "platform/desktop/SqliteStore.h"
#include "screens/UIHandlerBase.h"
#include "services/Ads.h"
#include "services/Links.h"
#include "services/Network.h"
#include "services/ServicePlatforms.h"
#include "services/ServiceSettings.h"
#include "services/TestAdOverlay.h"
#include "state/Prefs.h"

namespace app {

namespace {

// Why --page cannot open `page` of the loaded scene, if it cannot.
std::optional<std::string> pageProblem(const std::string& scene, int page) {
    const game::UIHandlerBase* screen = game::UIHandlerBase::Instance;
    if (!screen)
        return "--page " + std::to_string(page) + ": the scene " + scene + " has no screen controller";
    const auto count = screen->pages.size();
    if (std::size_t(page) >= count)
        return "--page " + std::to_string(page) + ": the scene " + scene + " has pages 0 to " +
               std::to_string(int(count) - 1);
    if (!screen->pages[std::size_t(page)])
        return "--page " + std::to_string(page) + ": page " + std::to_string(page) + " of the scene " +
               scene + " is empty";
    return std::nullopt;
}

// The desktop's game services, reminders and web-view bridge; one App runs per process.
struct DesktopServices {
    std::unique_ptr<platform::DesktopGameServices> games;
    std::unique_ptr<platform::DesktopNotifications> reminders;
    std::unique_ptr<platform::DesktopPhoneBridge> bridge;
};
std::unique_ptr<DesktopServices> desktopServices;

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    std::sort(options_.screenshots.begin(), options_.screenshots.end(),
              [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
}

App::~App() {
    // The test ad overlay goes with the game objects; the networks must not draw through it after.
    if (primaryAds_) primaryAds_->setPresenter(nullptr);
    if (secondaryAds_) secondaryAds_->setPresenter(nullptr);
    autoPlayer_.reset();
    runtime_.reset();
    game::Ads::setPrimary(nullptr);
    game::Ads::setSecondary(nullptr);
    primaryAds_.reset();
    secondaryAds_.reset();
    game::ServicePlatforms::setGameServices(nullptr);
    game::ServicePlatforms::setNotifications(nullptr);
    game::ServicePlatforms::setBridge(nullptr);
    desktopServices.reset();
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
    game::Prefs::setStore(nullptr);
    saveLog_.reset();
    store_.reset();
    display_.close();
    engine::Log::closeFile();
    SDL_Quit();
}

bool App::start() {
    engine::Log::setLevel(options_.logLevel);
    const auto dataDir = platform::DataFolder::resolve(options_.dataDir);
    if (!engine::Log::openFile(dataDir))
        engine::logWarning("cannot write the log file in ", dataDir.string(), "; logging to stderr only");
    store_ = platform::SqliteStore::openOrMemory(dataDir);
    if (options_.logSaves) saveLog_ = std::make_unique<SaveLog>(*store_, STDOUT_FILENO);
    game::Prefs::setStore(saveLog_ ? saveLog_.get() : store_.get());

    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::logError("cannot start SDL: ", SDL_GetError());
        return false;
    }
    engine::DisplayOptions display;
    display.headless = options_.headless;
    if (options_.windowSize) {
        display.windowWidth = options_.windowSize->first;
        display.windowHeight = options_.windowSize->second;
        display.headlessAtWindowSize = true;
    }
    if (!display_.open(display)) {
        engine::logError(display_.error());
        if (!options_.headless)
            engine::logError(
                "no window could be opened; run without a display with: pinfish --headless --seconds 3");
        return false;
    }

    // Headless runs (CI, screenshots) log links and buzzes instead of reaching the desktop.
    vibrator_ = std::make_unique<platform::SdlVibrator>(!options_.headless);
    game::Vibration::setVibrator(vibrator_.get());
    linkOpener_ = std::make_unique<platform::DesktopLinkOpener>(!options_.headless);
    game::Links::setOpener(linkOpener_.get());

    // file: addresses reach only the bundled sample documents, which --offline keeps.
    platform::CurlHttpClient::Options http;
    http.fileRoot = engine::ContentPaths::bundled().root / "remote";
    http.offline = options_.offline;
    http_ = std::make_unique<platform::CurlHttpClient>(std::move(http));
    game::Network::setHttp(http_.get());
    reachability_ = std::make_unique<platform::DesktopReachability>(options_.offline);
    game::Network::setReachability(reachability_.get());
    analytics_ = std::make_unique<platform::JsonLinesAnalytics>(dataDir / "analytics.jsonl");
    game::Network::setAnalytics(analytics_.get());
    // Downloaded house-ad videos and pictures are kept beside the saved state.
    game::RemoteServices remote;
    remote.dataFolder = dataDir;
    game::RemoteServices::set(std::move(remote));
    if (options_.offline) engine::logInfo("offline: the network is treated as unreachable");
    desktopServices = std::make_unique<DesktopServices>();
    desktopServices->games = std::make_unique<platform::DesktopGameServices>(
        dataDir, game::ServiceSettings::get().desktopSignInSucceeds);
    desktopServices->reminders = std::make_unique<platform::DesktopNotifications>(dataDir);
    desktopServices->bridge = std::make_unique<platform::DesktopPhoneBridge>([this] {
        if (runtime_) runtime_->engine().requestQuit();
    });
    game::ServicePlatforms::setGameServices(desktopServices->games.get());
    game::ServicePlatforms::setNotifications(desktopServices->reminders.get());
    game::ServicePlatforms::setBridge(desktopServices->bridge.get());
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

    RuntimeOptions runtime;
    runtime.display = &display_;
    runtime.seed = options_.seedGiven
                       ? options_.seed
                       : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    if (options_.headless) runtime.audioDriver = "dummy";
    runtime_ = std::make_unique<Runtime>(runtime);
    // The test ads are drawn over every scene, by one overlay kept across scene loads.
    auto* adOverlay = game::TestAdOverlay::create(runtime_->engine().world());
    primaryAds_->setPresenter(adOverlay);
    secondaryAds_->setPresenter(adOverlay);

    auto& scenes = runtime_->scenes();
    // Every listed scene, with its levels and templates, is read before the first one opens: a
    // damaged content file stops the start with its name, instead of a later scene change failing
    // and leaving the player on the scene before.
    // The first scene's reading is kept and opened, so it is not read twice.
    std::optional<engine::SceneLoader::Prepared> first;
    const auto& order = scenes.buildOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto checked = scenes.loader().prepare(order[i]);
        if (!checked.ok()) {
            engine::logError("cannot start: ", checked.error->text());
            return false;
        }
        if (options_.scene.empty() ? i == 0 : order[i] == options_.scene) first = std::move(checked);
    }
    // The screen controller reads the start page when the scene starts, so it is set before the load.
    if (options_.page) game::UIHandlerBase::StartPageIndex = *options_.page;
    auto error = first                    ? scenes.loadPreparedNow(std::move(*first))
                 : options_.scene.empty() ? scenes.loadSceneNow(0)
                                          : scenes.loadSceneNow(options_.scene);
    if (error) {
        engine::logError("cannot start: ", error->text());
        return false;
    }
    if (options_.page) {
        if (auto why = pageProblem(scenes.activeScene().name, *options_.page)) {
            engine::logError("cannot start: ", *why);
            return false;
        }
    }
    if (!options_.script.empty()) {
        std::string why;
        auto script = engine::InputScript::load(options_.script, why);
        if (!script) {
            engine::logError(why);
            return false;
        }
        auto& ui = runtime_->ui();
        runtime_->input().playScript(std::move(*script),
                                     [&ui](std::string_view name) { return ui.objectCentre(name); });
    }
    if (options_.autoplay)
        autoPlayer_ =
            std::make_unique<AutoPlayer>(*runtime_, runtime.seed, options_.logSaves ? STDOUT_FILENO : -1);
    engine::logInfo("pinfish started in scene ", scenes.activeScene().name,
                    options_.headless ? " (headless)" : "");
    return true;
}

int App::run() {
    if (!start()) return 1;
    constexpr double kHeadlessFrame = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    auto& engine = runtime_->engine();
    while (!quit_ && !limitReached()) {
        pumpEvents();
        double dt = kHeadlessFrame;
        if (!options_.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime_->advance(dt);
        if (autoPlayer_) autoPlayer_->afterFrame();
        if (engine.quitRequested()) quit_ = true;
        // Nobody sees a headless frame unless a screenshot keeps it, so only those and the last
        // one are drawn: scripted runs go many times faster.
        if (!options_.headless || screenshotDue() || quit_ || limitReached()) {
            runtime_->draw();
            // An accelerated renderer may not keep the frame readable after present.
            takeDueScreenshots();
            display_.present();
        }
    }
    // Screenshots asked for past the end of the run are still taken, of the last frame.
    for (; nextScreenshot_ < options_.screenshots.size(); ++nextScreenshot_)
        if (!display_.screenshot(options_.screenshots[nextScreenshot_].file)) failed_ = true;
    engine::logInfo("pinfish stopped after ", engine.clock().frameCount(), " frames");
    return failed_ ? 1 : 0;
}

void App::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        runtime_->input().handleEvent(e);
    }
}

bool App::screenshotDue() const {
    return nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].atSeconds <=
               runtime_->engine().clock().unscaledTime() + 1e-9;
}

void App::takeDueScreenshots() {
    const double now = runtime_->engine().clock().unscaledTime();
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].atSeconds <= now + 1e-9) {
        const auto& shot = options_.screenshots[nextScreenshot_++];
        if (display_.screenshot(shot.file))
            engine::logInfo("screenshot saved to ", shot.file);
        else
            failed_ = true;
    }
}

bool App::limitReached() const {
    if (!runtime_) return true;
    const auto& clock = runtime_->engine().clock();
    if (options_.frames && clock.frameCount() >= std::uint64_t(*options_.frames)) return true;
    if (options_.seconds && clock.unscaledTime() + 1e-9 >= *options_.seconds) return true;
    return false;
}

}  // namespace app
