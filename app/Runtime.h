#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {
class AudioSubsystem;
class Display;
class Input;
class PhysicsWorld;
class RenderSystem;
class SceneManager;
class UiSystem;
}  // namespace engine

namespace app {

struct RuntimeOptions {
    std::uint64_t seed = 42;
    // Null: no drawing at all (tools, most tests); the engine still runs every system but rendering.
    engine::Display* display = nullptr;
    // False runs the sound sources silent and deterministic (tests, tools).
    bool openAudioDevice = true;
    std::string audioDriver;  // "dummy" headless
    // Nullopt: read from assets/settings/physics.json, on the engine defaults when it is bad (tools
    // and tests); the game reads the file itself and refuses to start on a bad one.
    std::optional<engine::PhysicsSettings> physics;
};

// One running game: the engine with every subsystem in frame order (input, UI routing, physics,
// audio, rendering, scene changes) and a component registry holding the engine's and the game's
// components. The app, the tools and the scenario tests all start the game through this.
class Runtime {
  public:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::ComponentRegistry& registry() { return registry_; }
    engine::Input& input() { return *input_; }
    engine::UiSystem& ui() { return *ui_; }
    engine::PhysicsWorld& physics() { return *physics_; }
    engine::SceneManager& scenes() { return *scenes_; }
    // Null without a display.
    engine::RenderSystem* render() { return render_; }

    // One frame: finished downloads and ad notifications first, then the engine, then the drawing
    // when there is a display.
    void frame(double realSeconds);
    // The two halves of a frame, for a caller that draws only some frames.
    void advance(double realSeconds);
    void draw();

  private:
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Input* input_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::PhysicsWorld* physics_ = nullptr;
    engine::AudioSubsystem* audio_ = nullptr;
    engine::RenderSystem* render_ = nullptr;
    engine::SceneManager* scenes_ = nullptr;
};

// The game's project physics settings (layers and collision matrix) from assets/settings.
engine::PhysicsSettings loadPhysicsSettings();

// Registers every game component with the content registry.
void registerGameComponents(engine::ComponentRegistry& registry);
// The engine's, the sandbox's and the game's components: everything content may name.
void registerAllComponents(engine::ComponentRegistry& registry);

}  // namespace app
