// Plays one level headless, as fast as it goes, in the real level scene, and tells how it ended:
//   pinfish-level FILE.tmj [--script FILE | --taps NAME@SECONDS,... | --map-script win|lose]
//                 [--max-seconds S]
//                 [--screenshot SECONDS:FILE]... [--verbose]
//   pinfish-level FILE.tmj --check
// Screenshots (taken on an offscreen display) may lie past the end of the play: the frames go on,
// up to the time limit, to show the result page.
// Prints one JSON line {"won": bool, "lost": bool, "stars": n, "seconds": s} per play. Won: the
// level-complete sequence started; lost: the level failed. The play stops at the first of the two
// or at the time limit (game seconds, 40 by default); frames are a fixed 1/60 s. A loss is played
// a few seconds on, and the line says "wonAfterLost": true when the level completed after it.
// --check plays the map's winScript and loseScript (its LevelScripts) and exits 1 unless the
// first wins and the second does not: with loseEnds "fail" it must fail, with "stuck" it must
// simply never win.
#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelPlayer.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

using app::LevelOutcome;
using app::LevelPlayer;
using Screenshot = app::LevelScreenshot;

struct Options {
    fs::path map;
    std::string scriptFile;
    std::string taps;
    std::string mapScript;  // "win" or "lose": one of the map's own scripts
    double maxSeconds = 40;
    bool check = false;
    bool verbose = false;
    std::vector<Screenshot> screenshots;
};

int usage() {
    std::cerr
        << "usage: pinfish-level FILE.tmj [--script FILE | --taps NAME@SECONDS,... | --map-script win|lose]\n"
           "                    [--max-seconds S]\n"
           "                    [--screenshot SECONDS:FILE]... [--verbose]\n"
           "       pinfish-level FILE.tmj --check\n"
           "Plays the level headless in the level scene and prints\n"
           "{\"won\": bool, \"lost\": bool, \"stars\": n, \"seconds\": s}.\n"
           "--check plays the map's winScript and loseScript and fails unless the first wins\n"
           "and the second loses.\n";
    return 2;
}

bool parseNumber(std::string_view text, double& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::optional<Options> parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "pinfish-level: " << name << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--script") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            o.scriptFile = *v;
        } else if (arg == "--taps") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            o.taps = *v;
        } else if (arg == "--max-seconds") {
            auto v = value(arg);
            if (!v || !parseNumber(*v, o.maxSeconds) || !(o.maxSeconds > 0)) {
                std::cerr << "pinfish-level: --max-seconds takes a number of seconds above 0\n";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            const auto colon = v->find(':');
            Screenshot shot;
            if (colon == std::string::npos ||
                !parseNumber(std::string_view(*v).substr(0, colon), shot.atSeconds) ||
                colon + 1 == v->size()) {
                std::cerr << "pinfish-level: --screenshot takes SECONDS:FILE\n";
                return std::nullopt;
            }
            shot.file = v->substr(colon + 1);
            o.screenshots.push_back(shot);
            std::stable_sort(
                o.screenshots.begin(), o.screenshots.end(),
                [](const Screenshot& a, const Screenshot& b) { return a.atSeconds < b.atSeconds; });
        } else if (arg == "--map-script") {
            auto v = value(arg);
            if (!v || (*v != "win" && *v != "lose")) {
                std::cerr << "pinfish-level: --map-script is win or lose\n";
                return std::nullopt;
            }
            o.mapScript = *v;
        } else if (arg == "--check") {
            o.check = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            return std::nullopt;
        } else if (!arg.empty() && arg[0] != '-' && o.map.empty()) {
            o.map = std::string(arg);
        } else {
            std::cerr << "pinfish-level: unexpected argument '" << arg << "'\n";
            return std::nullopt;
        }
    }
    if (o.map.empty()) {
        std::cerr << "pinfish-level: which level? give a .tmj file\n";
        return std::nullopt;
    }
    if (o.check && (!o.scriptFile.empty() || !o.taps.empty() || !o.mapScript.empty())) {
        std::cerr << "pinfish-level: --check plays the map's own scripts; leave out --script and --taps\n";
        return std::nullopt;
    }
    if (int(!o.scriptFile.empty()) + int(!o.taps.empty()) + int(!o.mapScript.empty()) > 1) {
        std::cerr << "pinfish-level: give one of --script, --taps and --map-script\n";
        return std::nullopt;
    }
    return o;
}

std::optional<LevelOutcome> play(const Options& options, const std::string& scriptText,
                                 const std::string& source, std::string& error) {
    app::LevelPlayRequest request;
    request.map = options.map;
    request.script = scriptText;
    request.source = source;
    request.maxSeconds = options.maxSeconds;
    request.screenshots = options.screenshots;
    return LevelPlayer::play(request, error);
}

std::optional<std::string> readFile(const fs::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int check(const Options& options) {
    std::string error;
    auto scripts = LevelPlayer::readScripts(options.map, error);
    if (!scripts) {
        std::cerr << "pinfish-level: " << error << "\n";
        return 1;
    }
    const std::string name = options.map.filename().string();
    auto win = play(options, scripts->win, name + ":winScript", error);
    if (!win) {
        std::cerr << "pinfish-level: " << error << "\n";
        return 1;
    }
    std::cout << LevelPlayer::toJson(*win) << std::endl;
    auto lose = play(options, scripts->lose, name + ":loseScript", error);
    if (!lose) {
        std::cerr << "pinfish-level: " << error << "\n";
        return 1;
    }
    std::cout << LevelPlayer::toJson(*lose) << std::endl;

    int failures = 0;
    if (!win->won) {
        std::cerr << "pinfish-level: " << name << ": the winScript does not win\n";
        ++failures;
    }
    const bool mustFail = scripts->loseEnds == game::LevelScripts::LoseEnd::fail;
    if (lose->won || (mustFail && !lose->lost)) {
        std::cerr << "pinfish-level: " << name << ": the loseScript "
                  << (lose->won ? "wins" : "does not fail the level") << "\n";
        ++failures;
    }
    if (lose->wonAfterLost) {
        std::cerr << "pinfish-level: " << name << ": the loseScript loses the level, then wins it\n";
        ++failures;
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = parseArgs(argc, argv);
    if (!options) return usage();
    // Level play logs a lot at error level by design; only the outcome matters here.
    engine::Log::setLevel(options->verbose ? engine::LogLevel::Info : engine::LogLevel::Off);
    try {
        if (options->check) return check(*options);

        std::string error, scriptText, source;
        if (!options->scriptFile.empty()) {
            auto text = readFile(options->scriptFile, error);
            if (!text) {
                std::cerr << "pinfish-level: " << error << "\n";
                return 1;
            }
            scriptText = *text;
            source = options->scriptFile;
        } else if (!options->taps.empty()) {
            auto text = LevelPlayer::tapsToScript(options->taps, error);
            if (!text) {
                std::cerr << "pinfish-level: " << error << "\n";
                return 2;
            }
            scriptText = *text;
            source = "--taps";
        } else if (!options->mapScript.empty()) {
            auto scripts = LevelPlayer::readScripts(options->map, error);
            if (!scripts) {
                std::cerr << "pinfish-level: " << error << "\n";
                return 1;
            }
            scriptText = options->mapScript == "win" ? scripts->win : scripts->lose;
            source = options->map.filename().string() + ":" + options->mapScript + "Script";
        }
        auto outcome = play(*options, scriptText, source, error);
        if (!outcome) {
            std::cerr << "pinfish-level: " << error << "\n";
            return 1;
        }
        std::cout << LevelPlayer::toJson(*outcome) << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pinfish-level: " << e.what() << "\n";
        return 1;
    }
}
