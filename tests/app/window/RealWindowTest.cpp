// The real game in a real window, played with the mouse as a new player would: its own X server
// (Xvfb), the pinfish binary windowed on a fresh data folder and offline, clicks sent by xdotool at
// window positions. "Accept & play" on the welcome page, then level 1's right pin, must win level 1.
// The positions come from the shipped scenes, played headless in process first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "VirtualScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogText.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/UiSystem.h"
#include "state/GameName.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"
#include "support/LogLines.h"
#include "support/PopupsSupport.h"
#include "support/SkipOutsideCi.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using window_test::ChildProcess;
using window_test::VirtualScreen;
using Clock = std::chrono::steady_clock;

constexpr const char* kWelcomeOpen = game::LogText::welcomeGiftOpen;
constexpr const char* kConsentGiven =
    game::LogText::openMenuScene;  // the launch goes on once consent is saved
const std::string kLevelSceneLoaded = engine::LogText::sceneLoaded("MainGame_New");
constexpr const char* kPinPulled = game::LogText::pinPulled;
const std::string kLevelCompletePage = game::LogText::pageShown("MainGame_New", 2);

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lastLines(const std::string& text, int count) {
    std::size_t at = text.size();
    for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// Where and when a player clicks, found in the shipped scenes: canvas points, and the unscaled
// seconds from a scene's first frame until the click is taken.
struct Targets {
    Vec2 accept;
    double acceptReady = 0;
    Vec2 pin;
    double playBegins = 0;
};

class RealWindowTest : public popups_test::PopupsScene {
  protected:
    void TearDown() override {
        game_.reset();  // the game before its X server
        screen_.reset();
        PopupsScene::TearDown();
        std::error_code ec;
        if (!dataDir_.empty()) fs::remove_all(dataDir_.parent_path(), ec);
    }

    double unscaledNow() { return engine().clock().unscaledTime(); }

    Targets findTargets() {
        const testing_support::LogLines quiet;  // the in-process game's log is not this test's
        Targets t;
        launch();
        step();
        const double start = unscaledNow();
        EXPECT_TRUE(waitUntilTappable("WelcomeAcceptBtn")) << "the welcome page never takes a tap";
        t.acceptReady = unscaledNow() - start;
        if (auto centre = runtime().ui().objectCentre("WelcomeAcceptBtn")) t.accept = *centre;

        relaunch();
        loadScene("MainGame_New");
        step();
        const double shown = unscaledNow();
        EXPECT_TRUE(advanceUntil([] { return game::LevelPlayState::gameActive; }, 5))
            << "level 1 never plays";
        t.playBegins = unscaledNow() - shown;
        engine::GameObject* pin = engine().world().find("PinRight");
        engine::Camera* camera = engine::Camera::main();
        EXPECT_TRUE(pin && camera) << "level 1 has no PinRight or no camera";
        if (pin && camera) t.pin = camera->worldToCanvas(pin->transform().position());
        return t;
    }

    fs::path logFile() const { return dataDir_ / "pinfish.log"; }
    bool logHas(const std::string& text) const { return readFile(logFile()).find(text) != std::string::npos; }
    // Polls the game's log until it has the text; false after `seconds`.
    bool waitForLog(const std::string& text, double seconds) const {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!logHas(text)) {
            if (Clock::now() >= end || !game_->running()) return logHas(text);
            sleepSeconds(0.05);
        }
        return true;
    }

    std::optional<std::string> xdotool(const std::vector<std::string>& args) const {
        return screen_->run(xdotool_, args, 10);
    }
    std::string findGameWindow(double seconds) const {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end && game_->running()) {
            if (auto out = xdotool({"search", "--name", std::string("^") + game::kGameName + "$"})) {
                std::istringstream lines(*out);
                std::string id;
                if (lines >> id && std::isdigit(static_cast<unsigned char>(id[0]))) return id;
            }
            sleepSeconds(0.1);
        }
        return {};
    }
    bool windowSize(const std::string& window, int& width, int& height) const {
        auto out = xdotool({"getwindowgeometry", "--shell", window});
        if (!out) return false;
        std::istringstream lines(*out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
        }
        return width > 0 && height > 0;
    }
    bool click(const std::string& window, Vec2 at) const {
        return bool(xdotool({"mousemove", "--window", window, std::to_string(int(std::lround(at.x))),
                             std::to_string(int(std::lround(at.y))), "click", "1"}));
    }
    // Clicks until the log shows the click was taken: a click that lands a moment before the game
    // takes it is lost, and nothing outside the game shows when it will.
    bool clickUntilLogged(const std::string& window, Vec2 at, const std::string& marker) const {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!click(window, at)) return false;
            if (waitForLog(marker, 1.5)) return true;
        }
        return false;
    }
    std::string diagnostics() const {
        return "\n--- the game's log, last lines:\n" + lastLines(readFile(logFile()), 25) +
               "\n--- its output, last lines:\n" +
               lastLines(readFile(dataDir_.parent_path() / "pinfish.out"), 10);
    }

    fs::path xdotool_;
    fs::path dataDir_;
    std::unique_ptr<VirtualScreen> screen_;
    std::unique_ptr<ChildProcess> game_;
};

TEST_F(RealWindowTest, MouseClicksAtWindowPositionsAcceptTheWelcomePageAndWinLevelOne) {
    const auto xvfb = window_test::findProgram("Xvfb");
    const auto xdotool = window_test::findProgram("xdotool");
    if (!xvfb || !xdotool) {
        SKIP_OUTSIDE_CI(
            "needs Xvfb and xdotool (Debian packages xvfb and xdotool, see scripts/packages.txt)");
    }
    xdotool_ = *xdotool;

    const Targets targets = findTargets();
    ASSERT_FALSE(HasFailure());

    const fs::path scratch = fs::temp_directory_path() / ("pinfish-window-" + std::to_string(::getpid()));
    dataDir_ = scratch / "data";
    fs::create_directories(dataDir_);
    std::string error;
    screen_ = VirtualScreen::start(*xvfb, scratch / "xvfb.log", 10, error);
    ASSERT_TRUE(screen_) << error;

    ChildProcess::Options game;
    game.program = testing_support::binDir() / "pinfish";
    // --seconds: should everything here fail, the game still ends by itself.
    game.args = {"--data-dir", dataDir_.string(), "--offline", "--seconds", "90"};
    game.environment = screen_->clientEnvironment();
    // In a sanitizer build the windowed game loads D-Bus and the GL driver, which leave allocations
    // behind at exit that are not the game's; the headless tests check the game's own for leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    game.environment.push_back("ASAN_OPTIONS=" + std::string(asan && *asan ? asan + std::string(":") : "") +
                               "detect_leaks=0");
    game.output = scratch / "pinfish.out";
    game_ = ChildProcess::start(game, error);
    ASSERT_TRUE(game_) << error;

    const std::string window = findGameWindow(15);
    ASSERT_FALSE(window.empty()) << "no pinfish window on " << screen_->display() << diagnostics();
    int width = 0, height = 0;
    ASSERT_TRUE(windowSize(window, width, height));
    EXPECT_EQ(width, 540) << "the default window";
    EXPECT_EQ(height, 960) << "the default window";

    // The canvas points in this window's points, through the display's own letterbox.
    engine::Display mapping;
    engine::DisplayOptions options{.headless = true, .headlessAtWindowSize = true};
    options.windowWidth = width;
    options.windowHeight = height;
    ASSERT_TRUE(mapping.open(options)) << mapping.error();
    const Vec2 accept = mapping.canvasToWindow(targets.accept);
    const Vec2 pin = mapping.canvasToWindow(targets.pin);
    mapping.close();
    std::cout << "clicks: accept at window " << accept.x << ", " << accept.y << " (canvas "
              << targets.accept.x << ", " << targets.accept.y << "), takes taps after " << targets.acceptReady
              << " s; right pin at window " << pin.x << ", " << pin.y << " (canvas " << targets.pin.x << ", "
              << targets.pin.y << "), play begins after " << targets.playBegins << " s\n";

    ASSERT_TRUE(waitForLog(kWelcomeOpen, 15)) << "the welcome page never opened" << diagnostics();
    // The page is under the splash movie and then slides in: no log line tells when it has come
    // to rest, so wait as long as it took in process, and a little more.
    sleepSeconds(targets.acceptReady + 0.5);
    ASSERT_TRUE(clickUntilLogged(window, accept, kConsentGiven))
        << "a click at window point " << accept.x << ", " << accept.y << " did not accept" << diagnostics();

    ASSERT_TRUE(waitForLog(kLevelSceneLoaded, 20)) << "level 1 never opened" << diagnostics();
    sleepSeconds(targets.playBegins + 0.3);
    ASSERT_TRUE(clickUntilLogged(window, pin, kPinPulled))
        << "a click at window point " << pin.x << ", " << pin.y << " did not pull the right pin"
        << diagnostics();

    EXPECT_TRUE(waitForLog(kLevelCompletePage, 20)) << "level 1 was not won" << diagnostics();

    ASSERT_TRUE(game_->running()) << "the game ended by itself" << diagnostics();
    game_->stop();
    EXPECT_EQ(game_->waitFor(0), 0) << "the game does not quit cleanly when asked to" << diagnostics();
}

}  // namespace
