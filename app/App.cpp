#include "App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "StartScene.h"
#include "engine/core/Log.h"
#include "platform/DataFolder.h"
#include "platform/desktop/SqliteStore.h"
#include "state/Prefs.h"

namespace app {

App::App(AppOptions options) : options_(std::move(options)) {
    std::sort(options_.screenshots.begin(), options_.screenshots.end(),
              [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
}

App::~App() {
    engine_.reset();
    game::Prefs::setStore(nullptr);
    store_.reset();
    engine::Log::closeFile();
    display_.close();
    SDL_Quit();
}

bool App::start() {
    engine::Log::setLevel(options_.logLevel);
    const auto dataDir = platform::DataFolder::resolve(options_.dataDir);
    if (!engine::Log::openFile(dataDir))
        engine::logWarning("cannot write the log file in ", dataDir.string(), "; logging to stderr only");
    store_ = platform::SqliteStore::openOrMemory(dataDir);
    game::Prefs::setStore(store_.get());
    if (options_.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::logError("cannot start SDL: ", SDL_GetError());
        return false;
    }
    engine::DisplayOptions display;
    display.headless = options_.headless;
    if (!display_.open(display)) {
        engine::logError(display_.error());
        if (!options_.headless)
            engine::logError(
                "no window could be opened; run without a display with: pinfish --headless --seconds 3");
        return false;
    }
    std::uint64_t seed = options_.seedGiven
                             ? options_.seed
                             : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = seed});
    buildStartScene(*engine_);
    engine::logInfo("pinfish started", options_.headless ? " headless" : "");
    return true;
}

int App::run() {
    if (!start()) return 1;
    constexpr double kHeadlessFrame = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    while (!quit_ && !limitReached()) {
        pumpEvents();
        double dt = kHeadlessFrame;
        if (!options_.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine_->advance(dt);
        render();
        takeDueScreenshots();
        if (engine_->quitRequested()) quit_ = true;
    }
    // Screenshots asked for past the end of the run are still taken, of the last frame.
    for (; nextScreenshot_ < options_.screenshots.size(); ++nextScreenshot_)
        if (!display_.screenshot(options_.screenshots[nextScreenshot_].file)) failed_ = true;
    engine::logInfo("pinfish stopped after ", engine_->clock().frameCount(), " frames");
    return failed_ ? 1 : 0;
}

void App::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
    }
}

void App::render() {
    SDL_Renderer* r = display_.renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    drawStartScene(*engine_, r, display_.canvasWidth(), display_.canvasHeight());
    display_.present();
}

void App::takeDueScreenshots() {
    const double now = engine_->clock().unscaledTime();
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
    if (!engine_) return true;
    if (options_.frames && engine_->clock().frameCount() >= std::uint64_t(*options_.frames)) return true;
    if (options_.seconds && engine_->clock().unscaledTime() + 1e-9 >= *options_.seconds) return true;
    return false;
}

}  // namespace app
