#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace app {

struct ScreenshotRequest {
    double atSeconds;
    std::string file;
};

// The command line of the game binary.
struct AppOptions {
    bool headless = false;
    // --window WxH: the window's size in points (headless too, then an offscreen window of that size).
    std::optional<std::pair<int, int>> windowSize;
    bool help = false;
    std::string dataDir;      // empty: the platform's per-user folder
    std::string scene;        // empty: the first scene of the build order
    std::optional<int> page;  // the page the scene's screen controller opens on
    std::string script;       // timed input to play
    std::optional<long> frames;
    std::optional<double> seconds;
    std::vector<ScreenshotRequest> screenshots;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    // --faults-only: the log keeps real faults alone (no "[error:design]" lines, nothing below error).
    bool faultsOnly = false;
    std::uint64_t seed = 0;  // 0: from the clock
    bool seedGiven = false;
    bool offline = false;  // behave as if there were no network at all
    // The remote documents' settings file instead of the bundled assets/remote/settings.json.
    std::string remoteSettings;
    // The documents' folder ("documentHost" of those settings) for this run: http(s)://... or file:...
    std::string documentHost;
    bool autoplay = false;  // the game plays its own levels (kill and soak runs)
    bool logSaves = false;  // every saved write reported on stdout once acknowledged
    // The player agrees to the welcome page's terms before the launch, as its Accept button saves.
    bool acceptTerms = false;
};

// Parses argv; on a bad argument returns nullopt and fills `error`.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace app
