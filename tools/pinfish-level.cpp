// Plays one level headless, as fast as it goes, in the real level scene, and tells how it ended:
//   pinfish-level FILE.tmj [--script FILE | --taps NAME@SECONDS,...] [--max-seconds S]
//                 [--screenshot SECONDS:FILE]... [--verbose]
//   pinfish-level FILE.tmj --check
// Screenshots (taken on an offscreen display) may lie past the end of the play: the frames go on,
// up to the time limit, to show the result page.
// Prints one JSON line {"won": bool, "lost": bool, "stars": n, "seconds": s} per play. Won: the
// level-complete sequence started; lost: the level failed. The play stops at the first of the two
// or at the time limit (game seconds, 40 by default); frames are a fixed 1/60 s.
// --check plays the map's winScript and loseScript (its LevelScripts) and exits 1 unless the
// first wins and the second does not: with loseEnds "fail" it must fail, with "stuck" it must
// simply never win.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime.h"
#include "economy/SoundManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TiledLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelScripts.h"
#include "levelplay/WaterTrigger.h"
#include "platform/MemoryStore.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "state/UIHandlerBaseStatics.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kLevelScene = "MainGame_New";
// Where a level the scene does not know gets its fish, when it marks the spot.
constexpr const char* kFishTemplate = "fish/Fish";
constexpr const char* kFishSpot = "FishSpot";

struct Screenshot {
    double atSeconds = 0;
    std::string file;
};

struct Options {
    fs::path map;
    std::string scriptFile;
    std::string taps;
    double maxSeconds = 40;
    bool check = false;
    bool verbose = false;
    std::vector<Screenshot> screenshots;
};

struct Outcome {
    bool won = false;
    bool lost = false;
    int stars = 0;
    double seconds = 0;
};

int usage() {
    std::cerr << "usage: pinfish-level FILE.tmj [--script FILE | --taps NAME@SECONDS,...] [--max-seconds S]\n"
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
    if (o.check && (!o.scriptFile.empty() || !o.taps.empty())) {
        std::cerr << "pinfish-level: --check plays the map's own scripts; leave out --script and --taps\n";
        return std::nullopt;
    }
    if (!o.scriptFile.empty() && !o.taps.empty()) {
        std::cerr << "pinfish-level: give --script or --taps, not both\n";
        return std::nullopt;
    }
    return o;
}

// "Pin@1.5,Other@3" as script lines; nullopt with `error` on a bad entry.
std::optional<std::string> tapsToScript(std::string_view taps, std::string& error) {
    std::string script;
    std::size_t start = 0;
    while (start <= taps.size()) {
        std::size_t comma = taps.find(',', start);
        if (comma == std::string_view::npos) comma = taps.size();
        const std::string_view entry = taps.substr(start, comma - start);
        const std::size_t at = entry.rfind('@');
        double seconds = 0;
        if (at == std::string_view::npos || at == 0 || !parseNumber(entry.substr(at + 1), seconds) ||
            seconds < 0) {
            error = "--taps: \"" + std::string(entry) + "\" is not NAME@SECONDS";
            return std::nullopt;
        }
        script += std::to_string(seconds) + " tapobj " + std::string(entry.substr(0, at)) + "\n";
        start = comma + 1;
    }
    return script;
}

// The canvas point of a named object: a UI element's centre, else a world object's position seen
// by the main camera.
std::optional<engine::Vec2> locate(app::Runtime& runtime, std::string_view name) {
    if (auto ui = runtime.ui().objectCentre(name)) return ui;
    engine::GameObject* object = runtime.engine().world().find(name);
    engine::Camera* camera = engine::Camera::main();
    if (!object || !camera) return std::nullopt;
    return camera->worldToCanvas(object->transform().position());
}

// Every process-wide value back to a launch, with an empty store: each play starts as a first
// launch would.
void freshStart(platform::MemoryStore& store) {
    game::resetStatics();
    game::SoundManager::resetStatics();
    game::FishesHandler::selectedFish = 0;
    game::WaterTrigger::ClearCounts();
    game::WaterTrigger::totalLavarDrops = 0;
    game::Prefs::setStore(&store);
}

// The level scene with the map as the level to play. A map the scene already holds is played in
// its place there (its level number, hint and fish as shipped); any other map is loaded as the
// scene's only level, with a fish at its "FishSpot" point when it has one. Everything is made in
// one batch, so the controller's creation sees its level list as it stands here.
bool openLevel(app::Runtime& runtime, const fs::path& map, std::string& error) {
    engine::World& world = runtime.engine().world();
    world.beginBatch();
    struct Close {
        engine::World& w;
        ~Close() { w.endBatch(); }
    } close{world};

    if (auto failed = runtime.scenes().loadSceneNow(kLevelScene)) {
        error = failed->text();
        return false;
    }
    auto* manager = world.findObjectOfType<game::GameManager>(true);
    if (!manager) {
        error = std::string("the scene \"") + kLevelScene + "\" has no GameManager";
        return false;
    }

    const std::string stem = map.stem().string();
    const fs::path shipped = engine::ContentPaths::bundled().levels() / (stem + ".tmj");
    std::error_code ec;
    if (fs::exists(shipped, ec) && fs::equivalent(shipped, map, ec)) {
        for (std::size_t i = 0; i < manager->levelsList.size(); ++i) {
            const auto& level = manager->levelsList[i];
            if (level && level->name() == stem) {
                game::Prefs::set(game::SavedKeys::challangesDone, int(i) + 1);
                return true;
            }
        }
    }

    engine::TiledLoader loader(runtime.registry(), runtime.scenes().templates());
    engine::LoadResult loaded = loader.load(world, map);
    if (!loaded.ok()) {
        error = loaded.error->text();
        return false;
    }
    engine::GameObject* root = loaded.root();
    root->setActive(false);
    if (engine::GameObject* spot = root->findDescendant(kFishSpot)) {
        auto fish = runtime.scenes().templates().instantiateAt(world, kFishTemplate,
                                                               spot->transform().position(), root);
        if (!fish.ok()) {
            error = fish.error->text();
            return false;
        }
    }
    manager->levelsList = {engine::Ref<engine::GameObject>(root)};
    game::Prefs::set(game::SavedKeys::challangesDone, 1);
    return true;
}

std::optional<Outcome> play(const Options& options, const std::string& scriptText, const std::string& source,
                            std::string& error) {
    std::optional<engine::InputScript> script;
    if (!scriptText.empty()) {
        script = engine::InputScript::parse(scriptText, source, error);
        if (!script) return std::nullopt;
    }

    platform::MemoryStore store;
    freshStart(store);
    engine::Display display;
    app::RuntimeOptions runtimeOptions;
    runtimeOptions.openAudioDevice = false;
    runtimeOptions.audioDriver = "dummy";
    if (!options.screenshots.empty()) {
        if (!display.open({.headless = true})) {
            error = "no offscreen display for screenshots: " + display.error();
            return std::nullopt;
        }
        runtimeOptions.display = &display;
    }

    std::optional<Outcome> outcome;
    {
        app::Runtime runtime(runtimeOptions);
        if (!openLevel(runtime, options.map, error)) return std::nullopt;
        if (script)
            runtime.input().playScript(std::move(*script),
                                       [&runtime](std::string_view name) { return locate(runtime, name); });

        auto& clock = runtime.engine().clock();
        const int completesBefore = game::GameManagerStatics::completesCount;
        std::size_t nextShot = 0;
        auto step = [&] {
            runtime.frame(kFrame);
            while (nextShot < options.screenshots.size() &&
                   options.screenshots[nextShot].atSeconds <= clock.unscaledTime() + 1e-9) {
                if (!display.screenshot(options.screenshots[nextShot].file))
                    engine::logError("pinfish-level: cannot save ", options.screenshots[nextShot].file);
                ++nextShot;
            }
            display.present();
        };
        auto timeUp = [&] { return clock.unscaledTime() + 1e-9 >= options.maxSeconds; };
        Outcome result;
        while (true) {
            step();
            // The complete sequence counts the complete as it starts; the fail sequence pauses the
            // level without one. Nothing else pauses a level that nobody plays with.
            result.won = game::GameManagerStatics::completesCount > completesBefore;
            result.lost = !result.won && game::GameManagerStatics::isPause;
            result.seconds = clock.time();
            result.stars = game::UIHandlerBaseStatics::starsCollected;
            if (result.won || result.lost || timeUp()) break;
        }
        engine::logInfo("pinfish-level: ", game::WaterTrigger::waterDropsFilled, " water entries into the goal of ",
                        game::WaterTrigger::totalWaterDrops, " drops");
        // The outcome is decided; later screenshots show what follows (the result pages).
        while (nextShot < options.screenshots.size() && !timeUp()) step();
        for (; nextShot < options.screenshots.size(); ++nextShot)
            display.screenshot(options.screenshots[nextShot].file);
        outcome = result;
    }
    display.close();
    game::Prefs::setStore(nullptr);
    return outcome;
}

std::string toJson(const Outcome& o) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", o.seconds);
    return std::string("{\"won\": ") + (o.won ? "true" : "false") +
           ", \"lost\": " + (o.lost ? "true" : "false") + ", \"stars\": " + std::to_string(o.stars) +
           ", \"seconds\": " + seconds + "}";
}

// The map's check scripts, read from its file (the root's LevelScripts).
struct Scripts {
    std::string win, lose;
    game::LevelScripts::LoseEnd loseEnds = game::LevelScripts::LoseEnd::fail;
};

std::optional<Scripts> readScripts(const fs::path& map, std::string& error) {
    std::ifstream in(map);
    if (!in) {
        error = map.string() + ": cannot be read";
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = map.string() + ": not a JSON map";
        return std::nullopt;
    }
    Scripts scripts;
    if (auto props = json.find("properties"); props != json.end() && props->is_array()) {
        for (const auto& p : *props) {
            if (!p.is_object() || !p.contains("name") || !p.contains("value") || !p["value"].is_string())
                continue;
            const std::string name = p["name"].get<std::string>(), value = p["value"].get<std::string>();
            if (name == "winScript" || name == "LevelScripts.winScript") scripts.win = value;
            if (name == "loseScript" || name == "LevelScripts.loseScript") scripts.lose = value;
            if (name == "loseEnds" || name == "LevelScripts.loseEnds") {
                if (value == "stuck")
                    scripts.loseEnds = game::LevelScripts::LoseEnd::stuck;
                else if (value != "fail") {
                    error = map.string() + ": loseEnds is \"fail\" or \"stuck\", not \"" + value + "\"";
                    return std::nullopt;
                }
            }
        }
    }
    if (scripts.win.empty() || scripts.lose.empty()) {
        error = map.string() + ": the map needs the properties winScript and loseScript (class LevelScripts)";
        return std::nullopt;
    }
    return scripts;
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
    auto scripts = readScripts(options.map, error);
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
    std::cout << toJson(*win) << std::endl;
    auto lose = play(options, scripts->lose, name + ":loseScript", error);
    if (!lose) {
        std::cerr << "pinfish-level: " << error << "\n";
        return 1;
    }
    std::cout << toJson(*lose) << std::endl;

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
            auto text = tapsToScript(options->taps, error);
            if (!text) {
                std::cerr << "pinfish-level: " << error << "\n";
                return 2;
            }
            scriptText = *text;
            source = "--taps";
        }
        auto outcome = play(*options, scriptText, source, error);
        if (!outcome) {
            std::cerr << "pinfish-level: " << error << "\n";
            return 1;
        }
        std::cout << toJson(*outcome) << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pinfish-level: " << e.what() << "\n";
        return 1;
    }
}
