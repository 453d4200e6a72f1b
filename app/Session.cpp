#include "Session.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>

#include "AutoPlayer.h"
#include "DesktopPlatform.h"
#include "FirstScene.h"
#include "Runtime.h"
#include "SavedState.h"
#include "TapTargets.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SettingsFile.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Display.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/WaterTrigger.h"
#include "orchestration/RemoteConfigSettings.h"
#include "platform/desktop/DesktopPhoneBridge.h"
#include "screens/LoadingAnim.h"
#include "screens/TimerStatics.h"
#include "services/LinkSettings.h"
#include "services/TestAdOverlay.h"
#include "state/GameName.h"
#include "state/GameState.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace app {

namespace {

// Every process-wide value of the game at its launch value. A process starts so anyway; a test
// that starts a second session in the same process gets a launch as a new process would have it.
void launchStatics() {
    game::resetStatics();
    game::SoundManager::resetStatics();
    game::TimerStatics::resetStatics();
    game::FishesHandler::selectedFish = 0;
    game::WaterTrigger::ClearCounts();
    game::WaterTrigger::totalLavaDrops = 0;
    game::LoadingAnim::_AsyncProcess.reset();
}

game::RemoteConfigSettings remoteSettings(const AppOptions& options) {
    auto settings = game::RemoteConfigSettings::load(options.remoteSettings.empty()
                                                         ? game::RemoteConfigSettings::bundledFile()
                                                         : std::filesystem::path(options.remoteSettings));
    if (!options.documentHost.empty()) settings.documentHost = options.documentHost;
    return settings;
}

}  // namespace

// SDL's events and timers for the session's length (the display starts the video part).
struct Session::Sdl {
    bool ok = SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    ~Sdl() { SDL_Quit(); }
};

Session::Session(AppOptions options) : options_(std::move(options)) {}

Session::~Session() {
    // The test ad overlay goes with the game objects; the networks must not draw through it after.
    if (platform_) platform_->presentAdsWith(nullptr);
    autoPlayer_.reset();
    runtime_.reset();
    platform_.reset();
    if (display_) display_->close();
    display_.reset();
    sdl_.reset();
    saved_.reset();
}

bool Session::start() {
    launchStatics();
    engine::Log::setLevel(options_.logLevel);
    engine::Log::setFaultsOnly(options_.faultsOnly);
    saved_ = std::make_unique<SavedState>(options_.dataDir, options_.logSaves);
    if (!readSettings()) return false;
    if (!openDisplay()) return false;
    installPlatform();
    if (options_.acceptTerms) game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
    // The log says why; the player is told what it means for them.
    if (!saved_->keepsProgress())
        platform_->bridge().ShowToastMessage(platform::DesktopPhoneBridge::kProgressNotKeptToast);
    const std::uint64_t seed = startRuntime();
    if (auto why = openFirstScene(*runtime_, options_.scene, options_.page)) {
        engine::logError(game::LogText::cannotStart, *why);
        return false;
    }
    if (!startScript()) return false;
    if (options_.autoplay)
        autoPlayer_ = std::make_unique<AutoPlayer>(*runtime_, seed, options_.logSaves ? STDOUT_FILENO : -1);
    engine::logInfo(game::LogText::pinfishStartedInScene, runtime_->scenes().activeScene().name,
                    options_.headless ? " (headless)" : "");
    return true;
}

bool Session::readSettings() {
    // Physics that do not read would play another game (water through the level's walls).
    std::string fault;
    physics_ =
        engine::readSettingsFile<engine::PhysicsSettings>(engine::bundledSettingsFile("physics.json"), fault);
    if (!physics_) {
        engine::logError(game::LogText::cannotStart, fault);
        return false;
    }
    // Read now, so a fault in them is said at the start rather than when a link is first opened;
    // the services and the test ads are read as the platform is installed.
    game::LinkSettings::get();
    return true;
}

bool Session::openDisplay() {
    sdl_ = std::make_unique<Sdl>();
    if (!sdl_->ok) {
        engine::logError("cannot start SDL: ", SDL_GetError());
        return false;
    }
    engine::DisplayOptions display;
    display.title = game::kGameName;
    display.headless = options_.headless;
    if (options_.windowSize) {
        display.windowWidth = options_.windowSize->first;
        display.windowHeight = options_.windowSize->second;
        display.headlessAtWindowSize = true;
    }
    display_ = std::make_unique<engine::Display>();
    if (!display_->open(display)) {
        engine::logError(display_->error());
        if (!options_.headless)
            engine::logError(
                "no window could be opened; run without a display with: pinfish --headless --seconds 3");
        return false;
    }
    return true;
}

void Session::installPlatform() {
    PlatformOptions platform;
    platform.dataFolder = saved_->folder();
    platform.store = &saved_->store();
    platform.headless = options_.headless;
    platform.offline = options_.offline;
    platform.remote = remoteSettings(options_);
    platform.quit = [this] {
        if (runtime_) runtime_->engine().requestQuit();
    };
    platform_ = std::make_unique<DesktopPlatform>(std::move(platform));
}

std::uint64_t Session::startRuntime() {
    RuntimeOptions runtime;
    runtime.display = display_.get();
    runtime.physics = physics_;
    runtime.seed = options_.seedGiven
                       ? options_.seed
                       : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    if (options_.headless) runtime.audioDriver = "dummy";
    runtime_ = std::make_unique<Runtime>(runtime);
    // The test ads are drawn over every scene, by one overlay kept across scene loads.
    platform_->presentAdsWith(game::TestAdOverlay::create(runtime_->engine().world()));
    return runtime.seed;
}

bool Session::startScript() {
    if (options_.script.empty()) return true;
    std::string why;
    auto script = engine::InputScript::load(options_.script, why);
    if (!script) {
        engine::logError(why);
        return false;
    }
    Runtime& runtime = *runtime_;
    runtime.input().playScript(
        std::move(*script), [&runtime](std::string_view name) { return tapTargetOnCanvas(runtime, name); });
    return true;
}

void Session::advance(double realSeconds) {
    pumpEvents();
    runtime_->advance(realSeconds);
    if (autoPlayer_) autoPlayer_->afterFrame();
}

void Session::draw() {
    runtime_->draw();
}

void Session::present() {
    display_->present();
}

const engine::Clock& Session::clock() const {
    return runtime_->engine().clock();
}

bool Session::quitRequested() const {
    return windowClosed_ || (runtime_ && runtime_->engine().quitRequested());
}

void Session::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) windowClosed_ = true;
        runtime_->input().handleEvent(e);
    }
}

}  // namespace app
