#include "LevelPlayer.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "Runtime.h"
#include "Services.h"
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
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "levelplay/PinTouch.h"
#include "levelplay/WaterTrigger.h"
#include "platform/MemoryStore.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"

namespace fs = std::filesystem;

namespace app {
namespace {

constexpr const char* kLevelScene = "MainGame_New";
// Where a level the scene does not know gets its fish, when it marks the spot.
constexpr const char* kFishTemplate = "fish/Fish";
constexpr const char* kFishSpot = "FishSpot";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the text only when all of it is a number: "1.5" gives 1.5, while "1.5s", " 1.5" and the
// empty text are refused, because from_chars skips no blanks and has to stop exactly at the end.
bool parseNumber(std::string_view text, double& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The canvas point of a named object: a UI element's centre, else a world object's position seen
// by the main camera.
std::optional<engine::Vec2> locate(Runtime& runtime, std::string_view name) {
    // The UI is asked first, so when a UI element and a world object share a name, the tap goes to
    // the element.
    if (auto ui = runtime.ui().objectCentre(name)) return ui;
    engine::GameObject* object = runtime.engine().world().find(name);
    engine::Camera* camera = engine::Camera::main();
    if (!object || !camera) return std::nullopt;
    return camera->worldToCanvas(object->transform().position());
}

// Every process-wide value back to a launch and an empty store in place of the saved keys for as
// long as it lives: each play starts as a first launch would.
struct FreshStart {
    platform::MemoryStore store;
    InstalledServices services{[this](Services& s) { s.store = &store; }};

    FreshStart() {
        game::resetStatics();
        game::SoundManager::resetStatics();
        game::FishesHandler::selectedFish = 0;
        game::WaterTrigger::ClearCounts();
        game::WaterTrigger::totalLavaDrops = 0;
    }
};

// The level scene with the map as the level to play; returns the level's root. Everything is
// made in one batch, so the controller's creation sees its level list as it stands here.
// The map is that shipped level when it is the file itself or a copy of it (another checkout,
// an installed build's assets). A map of that name with other content is played as a new level,
// and says so, since its number and hint would be the shipped one's otherwise.
bool isShippedLevel(const fs::path& map, const fs::path& shipped) {
    std::error_code ec;
    if (!fs::exists(shipped, ec)) return false;
    if (fs::equivalent(shipped, map, ec)) return true;
    if (fs::file_size(shipped, ec) == fs::file_size(map, ec) && !ec && readFile(shipped) == readFile(map))
        return true;
    // A note whatever the log level: which assets the tool compares with is what a designer needs.
    std::fprintf(
        stderr,
        "pinfish-level: %s is not the shipped %s of %s (its content differs): playing it as a new level 1\n",
        map.string().c_str(), shipped.filename().string().c_str(), shipped.parent_path().string().c_str());
    return false;
}

engine::GameObject* openLevel(Runtime& runtime, const fs::path& map, std::string& error) {
    engine::World& world = runtime.engine().world();
    world.beginBatch();
    struct Close {
        engine::World& w;
        ~Close() { w.endBatch(); }
    } close{world};

    if (auto failed = runtime.scenes().loadSceneNow(kLevelScene)) {
        error = failed->text();
        return nullptr;
    }
    auto* manager = world.findObjectOfType<game::GameManager>(true);
    if (!manager) {
        error = std::string("the scene \"") + kLevelScene + "\" has no GameManager";
        return nullptr;
    }

    const std::string stem = map.stem().string();
    const fs::path shipped = engine::ContentPaths::bundled().levels() / (stem + ".tmj");
    if (isShippedLevel(map, shipped)) {
        for (std::size_t i = 0; i < manager->levelsList.size(); ++i) {
            const auto& level = manager->levelsList[i];
            if (level && level->name() == stem) {
                game::Prefs::set(game::SavedKeys::challengesDone, int(i) + 1);
                return level.get();
            }
        }
    }

    engine::TiledLoader loader(runtime.registry(), runtime.scenes().templates());
    engine::LoadResult loaded = loader.load(world, map);
    if (!loaded.ok()) {
        error = loaded.error->text();
        return nullptr;
    }
    engine::GameObject* root = loaded.root();
    root->setActive(false);
    if (engine::GameObject* spot = root->findDescendant(kFishSpot)) {
        auto fish = runtime.scenes().templates().instantiateAt(world, kFishTemplate,
                                                               spot->transform().position(), root);
        if (!fish.ok()) {
            error = fish.error->text();
            return nullptr;
        }
    }
    manager->levelsList = {engine::Ref<engine::GameObject>(root)};
    game::Prefs::set(game::SavedKeys::challengesDone, 1);
    return root;
}

RuntimeOptions silentOptions() {
    RuntimeOptions options;
    options.openAudioDevice = false;
    options.audioDriver = "dummy";
    return options;
}

}  // namespace

std::optional<LevelOutcome> LevelPlayer::play(const LevelPlayRequest& request, std::string& error) {
    std::optional<engine::InputScript> script;
    if (!request.script.empty()) {
        script = engine::InputScript::parse(request.script, request.source, error);
        if (!script) return std::nullopt;
    }

    FreshStart fresh;
    engine::Display display;
    RuntimeOptions runtimeOptions = silentOptions();
    if (!request.screenshots.empty()) {
        if (!display.open({.headless = true})) {
            error = "no offscreen display for screenshots: " + display.error();
            return std::nullopt;
        }
        runtimeOptions.display = &display;
    }

    std::optional<LevelOutcome> outcome;
    {
        Runtime runtime(runtimeOptions);
        if (!openLevel(runtime, request.map, error)) return std::nullopt;
        if (script)
            runtime.input().playScript(std::move(*script),
                                       [&runtime](std::string_view name) { return locate(runtime, name); });

        auto& clock = runtime.engine().clock();
        const int completesBefore = game::LevelPlayState::completesCount;
        const auto& shots = request.screenshots;
        std::size_t nextShot = 0;
        auto step = [&] {
            runtime.frame(kFrame);
            while (nextShot < shots.size() && shots[nextShot].atSeconds <= clock.unscaledTime() + 1e-9) {
                if (!display.screenshot(shots[nextShot].file))
                    engine::logError("pinfish-level: cannot save ", shots[nextShot].file);
                ++nextShot;
            }
            display.present();
        };
        auto timeUp = [&] { return clock.unscaledTime() + 1e-9 >= request.maxSeconds; };
        LevelOutcome result;
        while (true) {
            step();
            // The complete sequence counts the complete as it starts; the fail sequence pauses the
            // level without one. Nothing else pauses a level that nobody plays with.
            result.won = game::LevelPlayState::completesCount > completesBefore;
            result.lost = !result.won && game::LevelPlayState::isPause;
            result.seconds = clock.time();
            result.unscaledSeconds = clock.unscaledTime();
            // Both the fail and the pause button pause the level; only the pause opens its page.
            result.paused =
                result.lost && game::UiHandler::instance() &&
                game::UiHandler::instance()->pageSwitch.currentPageIndex == game::ScreenPages::kPausePage;
            result.stars = game::ScreenState::starsCollected;
            if (result.won || result.lost || timeUp()) break;
        }
        // A loss must stay one: the goal and the actors go on moving under the fail pages.
        if (result.lost && !result.paused) {
            const double until = clock.unscaledTime() + kPastLossSeconds;
            while (clock.unscaledTime() + 1e-9 < until) {
                step();
                if (game::LevelPlayState::completesCount > completesBefore) {
                    result.wonAfterLost = true;
                    engine::logError("pinfish-level: the level was won after it was lost");
                    break;
                }
            }
        }
        engine::logInfo("pinfish-level: ", game::WaterTrigger::waterDropsFilled,
                        " water entries into the goal of ", game::WaterTrigger::totalWaterDrops, " drops");
        // The outcome is decided; later screenshots show what follows (the result pages).
        while (nextShot < shots.size() && !timeUp()) step();
        for (; nextShot < shots.size(); ++nextShot) display.screenshot(shots[nextShot].file);
        outcome = result;
    }
    display.close();
    return outcome;
}

std::optional<std::vector<std::string>> LevelPlayer::tappables(const fs::path& map, std::string& error) {
    FreshStart fresh;
    std::optional<std::vector<std::string>> names;
    {
        Runtime runtime(silentOptions());
        engine::GameObject* root = openLevel(runtime, map, error);
        if (root) {
            names.emplace();
            std::set<std::string> seen;
            std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& object) {
                if (object.compareTag(game::PinTouch::kPinTag) && seen.insert(object.name()).second)
                    names->push_back(object.name());
                for (const engine::GameObject* child : object.children()) visit(*child);
            };
            visit(*root);
        }
    }
    return names;
}

std::optional<LevelCheckScripts> LevelPlayer::readScripts(const fs::path& map, std::string& error) {
    std::ifstream in(map);
    if (!in) {
        error = map.string() + ": cannot be read";
        return std::nullopt;
    }
    // With exceptions switched off, broken JSON comes back as a discarded value and is reported
    // like any other error.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = map.string() + ": not a JSON map";
        return std::nullopt;
    }
    LevelCheckScripts scripts;
    if (auto props = json.find("properties"); props != json.end() && props->is_array()) {
        for (const auto& p : *props) {
            // A property that is not text is passed over, so a script given as a number ends up as
            // missing in the check below.
            if (!p.is_object() || !p.contains("name") || !p.contains("value") || !p["value"].is_string())
                continue;
            const std::string name = p["name"].get<std::string>(), value = p["value"].get<std::string>();
            // Both the bare name and the one prefixed with the class are accepted. If a map has
            // both, the later one in the file wins.
            if (name == "winScript" || name == "LevelScripts.winScript") scripts.win = value;
            if (name == "loseScript" || name == "LevelScripts.loseScript") scripts.lose = value;
            if (name == "loseEnds" || name == "LevelScripts.loseEnds") {
                if (value == "stuck")
                    scripts.loseEnds = game::LevelScripts::LoseEnd::stuck;
                else if (value != "fail") {
                    // Other values are refused, so a misspelt ending does not quietly become the
                    // default "fail".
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

std::optional<std::string> LevelPlayer::tapsToScript(std::string_view taps, std::string& error) {
    std::string script;
    std::size_t start = 0;
    // The test includes the end of the text, so an empty list or a trailing comma yields an empty
    // entry and is reported as an error.
    while (start <= taps.size()) {
        std::size_t comma = taps.find(',', start);
        if (comma == std::string_view::npos) comma = taps.size();
        const std::string_view entry = taps.substr(start, comma - start);
        // The last @ separates name and time, so a name may contain one itself: "A@B@2" taps "A@B"
        // at 2 seconds.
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

std::string LevelPlayer::toJson(const LevelOutcome& o) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", o.seconds);
    return std::string("{\"won\": ") + (o.won ? "true" : "false") +
           ", \"lost\": " + (o.lost ? "true" : "false") + ", \"stars\": " + std::to_string(o.stars) +
           ", \"seconds\": " + seconds + (o.wonAfterLost ? ", \"wonAfterLost\": true" : "") + "}";
}

}  // namespace app
