#include "App.h"

#include <algorithm>
#include <chrono>

#include "Runtime.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "state/LogText.h"

namespace app {

namespace {

AppOptions sortedShots(AppOptions options) {
    std::sort(options.screenshots.begin(), options.screenshots.end(),
              [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
    return options;
}

}  // namespace

App::App(AppOptions options) : options_(sortedShots(std::move(options))), session_(options_) {}

int App::run() {
    if (!session_.start()) return 1;
    constexpr double kHeadlessFrame = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    bool quit = false;
    while (!quit && !limitReached()) {
        double dt = kHeadlessFrame;
        if (!options_.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        session_.advance(dt);
        quit = session_.quitRequested();
        // Nobody sees a headless frame unless a screenshot keeps it, so only those and the last
        // one are drawn: scripted runs go many times faster.
        if (!options_.headless || screenshotDue() || quit || limitReached()) {
            session_.draw();
            // An accelerated renderer may not keep the frame readable after present.
            takeDueScreenshots();
            session_.present();
        }
    }
    // Screenshots asked for past the end of the run are still taken, of the last frame.
    for (; nextScreenshot_ < options_.screenshots.size(); ++nextScreenshot_)
        if (!session_.display().screenshot(options_.screenshots[nextScreenshot_].file)) failed_ = true;
    engine::logInfo(game::LogText::pinfishStopped(session_.runtime().engine().clock().frameCount()));
    return failed_ ? 1 : 0;
}

double App::unscaledTime() const {
    return session_.clock().unscaledTime();
}

bool App::screenshotDue() const {
    return nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].atSeconds <= unscaledTime() + 1e-9;
}

void App::takeDueScreenshots() {
    const double now = unscaledTime();
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].atSeconds <= now + 1e-9) {
        const auto& shot = options_.screenshots[nextScreenshot_++];
        if (session_.display().screenshot(shot.file))
            engine::logInfo("screenshot saved to ", shot.file);
        else
            failed_ = true;
    }
}

bool App::limitReached() const {
    const auto& clock = session_.clock();
    if (options_.frames && clock.frameCount() >= std::uint64_t(*options_.frames)) return true;
    if (options_.seconds && clock.unscaledTime() + 1e-9 >= *options_.seconds) return true;
    return false;
}

}  // namespace app
