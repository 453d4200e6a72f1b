// The shipped levels as the workload: each map played headless in the real level scene with the
// winning script it carries, the way pinfish-level plays it (fresh store, fixed 1/60 s frames).
//   LevelSim/<level>: the whole winning play without drawing; sim_x is game seconds per wall
//     second, physics_share the part of the frame time spent in the physics step (its own clock).
//   Frame/<level>: full frames (engine, physics, tweens, UI, drawing with the software renderer at
//     1080 x 1920) around the level's busiest moment: the frame of its winning play with the most
//     bodies in motion. FrameWindow540/<level>: the same into a 540 x 960 window.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime.h"
#include "Services.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "levelplay/WaterTrigger.h"
#include "platform/MemoryStore.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxSeconds = 40;
constexpr const char* kLevelScene = "MainGame_New";
// Frames timed around the busiest one.
constexpr int kFrameWindow = 30;

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

struct Level {
    std::string name;
    fs::path map;
    std::string winScript;
};

// Every map of the level folder with its winScript, in level order (Level2 before Level10).
std::vector<Level> shippedLevels() {
    std::vector<Level> levels;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engine::ContentPaths::bundled().levels(), ec)) {
        if (entry.path().extension() != ".tmj") continue;
        std::ifstream in(entry.path());
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.is_object()) continue;
        Level level{entry.path().stem().string(), entry.path(), {}};
        if (auto props = json.find("properties"); props != json.end() && props->is_array())
            for (const auto& p : *props)
                if (p.is_object() && p.value("name", "") == "winScript" && p.contains("value") &&
                    p["value"].is_string())
                    level.winScript = p["value"].get<std::string>();
        levels.push_back(std::move(level));
    }
    auto number = [](const std::string& name) {
        std::size_t i = name.find_first_of("0123456789");
        return i == std::string::npos ? 0 : std::atoi(name.c_str() + i);
    };
    std::sort(levels.begin(), levels.end(), [&](const Level& a, const Level& b) {
        return number(a.name) != number(b.name) ? number(a.name) < number(b.name) : a.name < b.name;
    });
    return levels;
}

// One level opened in the level scene, as on a first launch, its winning script playing.
class Play {
  public:
    Play(const Level& level, engine::Display* display) {
        game::resetStatics();
        game::SoundManager::resetStatics();
        game::FishesHandler::selectedFish = 0;
        game::WaterTrigger::ClearCounts();
        game::WaterTrigger::totalLavaDrops = 0;
        app::RuntimeOptions options;
        options.openAudioDevice = false;
        options.audioDriver = "dummy";
        options.display = display;
        runtime_ = std::make_unique<app::Runtime>(options);
        if (!open(level)) return;
        physicsBefore_ = runtime_->physics().stepSeconds();
        completesBefore_ = game::LevelPlayState::completesCount;
        ok_ = true;
    }
    ~Play() { runtime_.reset(); }
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    app::Runtime& runtime() { return *runtime_; }
    // The physics step's own clock (transform sync, Box2D, contact notices).
    double physicsSeconds() { return runtime_->physics().stepSeconds() - physicsBefore_; }
    double gameSeconds() { return runtime_->engine().clock().unscaledTime(); }

    bool won() const { return game::LevelPlayState::completesCount > completesBefore_; }
    bool over() { return won() || game::LevelPlayState::isPause || gameSeconds() + 1e-9 >= kMaxSeconds; }

    // How much is going on: the bodies in motion (faster than half a unit a second), water and
    // lava drops among them.
    std::size_t load() {
        std::size_t moving = 0;
        for (b2Body* b = runtime_->physics().box2d().GetBodyList(); b; b = b->GetNext())
            if (b->IsAwake() && b->GetType() == b2_dynamicBody &&
                b->GetLinearVelocity().LengthSquared() > 0.25f)
                ++moving;
        return moving;
    }

  private:
    bool open(const Level& level) {
        engine::World& world = runtime_->engine().world();
        world.beginBatch();
        struct Close {
            engine::World& w;
            ~Close() { w.endBatch(); }
        } close{world};
        if (auto failed = runtime_->scenes().loadSceneNow(kLevelScene)) {
            error_ = failed->text();
            return false;
        }
        auto* manager = world.findObjectOfType<game::GameManager>(true);
        if (!manager) {
            error_ = std::string("the scene \"") + kLevelScene + "\" has no GameManager";
            return false;
        }
        int index = -1;
        for (std::size_t i = 0; i < manager->levelsList.size(); ++i)
            if (manager->levelsList[i] && manager->levelsList[i]->name() == level.name) index = int(i);
        if (index < 0) {
            error_ = level.name + " is not in the level scene's list";
            return false;
        }
        game::Prefs::set(game::SavedKeys::challengesDone, index + 1);
        if (level.winScript.empty()) {
            error_ = level.name + " has no winScript";
            return false;
        }
        auto script = engine::InputScript::parse(level.winScript, level.name + ":winScript", error_);
        if (!script) return false;
        app::Runtime& runtime = *runtime_;
        runtime.input().playScript(std::move(*script), [&runtime](std::string_view name) {
            if (auto ui = runtime.ui().objectCentre(name)) return ui;
            engine::GameObject* object = runtime.engine().world().find(name);
            engine::Camera* camera = engine::Camera::main();
            if (!object || !camera) return std::optional<engine::Vec2>{};
            return std::optional<engine::Vec2>{camera->worldToCanvas(object->transform().position())};
        });
        return true;
    }

    platform::MemoryStore store_;
    app::InstalledServices services_{{.store = &store_}};
    std::unique_ptr<app::Runtime> runtime_;
    double physicsBefore_ = 0;
    int completesBefore_ = 0;
    bool ok_ = false;
    std::string error_;
};

void levelSim(benchmark::State& state, const Level& level) {
    double game = 0, wall = 0, physics = 0;
    bool allWon = true;
    for (auto _ : state) {
        Play play(level, nullptr);
        if (!play.ok()) {
            state.SkipWithError(play.error().c_str());
            return;
        }
        const auto start = SteadyClock::now();
        while (!play.over()) play.runtime().frame(kFrame);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        game += play.gameSeconds();
        wall += seconds;
        physics += play.physicsSeconds();
        allWon = allWon && play.won();
    }
    state.counters["game_s"] = game / double(state.iterations());
    state.counters["sim_x"] = game / wall;
    state.counters["physics_share"] = physics / wall;
    state.counters["won"] = allWon ? 1 : 0;
}

// The frame number of the winning play with the most to move and draw.
std::optional<std::uint64_t> busiestFrame(const Level& level, std::string& error) {
    Play play(level, nullptr);
    if (!play.ok()) {
        error = play.error();
        return std::nullopt;
    }
    std::uint64_t frame = 0, best = 0;
    std::size_t most = 0;
    while (!play.over()) {
        play.runtime().frame(kFrame);
        ++frame;
        if (std::size_t load = play.load(); load > most) {
            most = load;
            best = frame;
        }
    }
    return best;
}

void levelFrame(benchmark::State& state, const Level& level, int windowWidth, int windowHeight) {
    std::string error;
    auto busiest = busiestFrame(level, error);
    if (!busiest) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Display display;
    if (!display.open({.headless = true, .windowWidth = windowWidth, .windowHeight = windowHeight})) {
        state.SkipWithError(("no offscreen display: " + display.error()).c_str());
        return;
    }
    double slowest = 0, total = 0, advancing = 0, presenting = 0;
    std::size_t load = 0;
    {
        Play play(level, &display);
        if (!play.ok()) {
            state.SkipWithError(play.error().c_str());
            return;
        }
        // Up to shortly before the busiest frame without drawing, then one frame drawn untimed so
        // the textures and text are loaded as they would be after the level's first frame.
        const std::uint64_t first = *busiest > kFrameWindow / 2 ? *busiest - kFrameWindow / 2 : 1;
        for (std::uint64_t f = 1; f < first; ++f) play.runtime().advance(kFrame);
        play.runtime().frame(kFrame);
        display.present();
        for (auto _ : state) {
            // Runtime::frame is these two halves; timed apart to tell the drawing from the rest.
            const auto start = SteadyClock::now();
            play.runtime().advance(kFrame);
            const double advanced = secondsSince(start);
            play.runtime().draw();
            const double drawn = secondsSince(start);
            display.present();
            const double seconds = secondsSince(start);
            advancing += advanced;
            presenting += seconds - drawn;
            state.SetIterationTime(seconds);
            slowest = std::max(slowest, seconds);
            total += seconds;
            load = std::max(load, play.load());
        }
    }
    display.close();
    state.counters["busiest_frame"] = double(*busiest);
    state.counters["moving_bodies"] = double(load);
    state.counters["mean_ms"] = total * 1000 / double(state.iterations());
    state.counters["max_ms"] = slowest * 1000;
    state.counters["draw_ms"] = (total - advancing) * 1000 / double(state.iterations());
    state.counters["present_ms"] = presenting * 1000 / double(state.iterations());
}

// Level play logs a lot at error level by design; the figures are what matters here.
[[maybe_unused]] const bool registered = [] {
    engine::Log::setLevel(engine::LogLevel::Off);
    for (const Level& level : shippedLevels()) {
        benchmark::RegisterBenchmark(("LevelSim/" + level.name).c_str(), levelSim, level)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        // The offscreen surface as large as the logical canvas: every pixel of a phone's screen.
        benchmark::RegisterBenchmark(("Frame/" + level.name).c_str(), levelFrame, level, 1080, 1920)
            ->UseManualTime()
            ->Iterations(kFrameWindow)
            ->Unit(benchmark::kMillisecond);
        // The desktop window's size (a quarter of the pixels): tells the renderer's fill cost from
        // the rest.
        benchmark::RegisterBenchmark(("FrameWindow540/" + level.name).c_str(), levelFrame, level, 540, 960)
            ->UseManualTime()
            ->Iterations(kFrameWindow)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
