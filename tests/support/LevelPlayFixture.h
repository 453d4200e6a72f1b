#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Services.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsSettings.h"
#include "platform/FakeVibrator.h"
#include "platform/MemoryStore.h"

namespace engine {
class Camera;
class Input;
class PhysicsWorld;
class Text;
}  // namespace engine

namespace game {
class Fish;
class GameManager;
class HelpHandler;
class SoundManager;
class UiHandler;
class WaterTrigger;
}  // namespace game

namespace testing_support {

// A headless level scene for level-play tests, rebuilt for every test:
// - engine with PhysicsWorld (the game's layer table, see gamePhysicsSettings),
// Input, UiSystem,
//   a silent AudioSubsystem and a SoundManager, and a main camera at the origin
//   (20 units high, 1080 x 1920 canvas, so 1 unit = 96 px);
// - a fresh memory store on Prefs, a FakeVibrator on Vibration, every static at
// its launch value;
// - builders for a tiny level made in code (below), and taps in canvas pixels
// or at world points.
//
// Typical use:
//   auto* gm = makeGameManager(3);          // 3 levels, UiHandler, hints,
//   fish; InitLevel has run advanceSeconds(1.0);                    // the
//   begin sequence: play is active tapWorld(pin->transform().position());
class LevelPlayFixture : public EngineFixture {
  public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    // Layers the level-play code knows: 9 water, 10 the level layer water can be
    // switched off against, 11 lava, 12 "Gas".
    static constexpr int kWaterLayer = 9;
    static constexpr int kLevelLayer = 10;
    static constexpr int kLavaLayer = 11;
    // Named layers of the game: "Water", "LevelWater", "Lava" and the engine's
    // "Gas"; every pair collides until the controller switches 9/10 off.
    static engine::PhysicsSettings gamePhysicsSettings();

  protected:
    LevelPlayFixture();
    ~LevelPlayFixture() override;
    void TearDown() override;

    engine::PhysicsWorld& physics() { return *physics_; }
    engine::Input& input() { return *input_; }
    engine::Camera& camera() { return *camera_; }
    platform::MemoryStore& store() { return store_; }
    platform::FakeVibrator& vibrator() { return vibrator_; }
    game::SoundManager& sound() { return *sound_; }
    // Templates from tests/data/levelplay/templates (the flying key "ui/Key" is
    // there).
    engine::TemplateLibrary& templates() { return *templates_; }

    // Pointer: down and up within one frame at a canvas pixel (origin top-left, y
    // down), and that frame is stepped.
    void tapCanvas(engine::Vec2 canvasPixels);
    // The same at a world point, through the camera.
    void tapWorld(engine::Vec2 worldPoint);
    // Single events (taking effect at the next step), for drags.
    void pointerDownWorld(engine::Vec2 worldPoint);
    void pointerMoveWorld(engine::Vec2 worldPoint);
    void pointerUpWorld(engine::Vec2 worldPoint);
    engine::Vec2 worldToCanvas(engine::Vec2 worldPoint) const;

    // --- Builders. Every object is a root unless a parent is given.

    // A level object (inactive, as levels wait in the scene) named "Level<n>"
    // holding a child "Goal" with a WaterTrigger.
    engine::GameObject* makeLevel(int number);
    game::WaterTrigger* waterTriggerOf(engine::GameObject* level) const;

    // The fish: Animator with the bools "Happy" and "Sad", a body sprite, a
    // dynamic body with a circle collider (radius 0.5) and a secondary trigger
    // collider (radius 0.8) on a child.
    game::Fish* makeFish(engine::Vec2 at, engine::GameObject* parent = nullptr);

    // The level scene's UiHandler under a root canvas: 7 plain pages (0-6), level
    // texts, 3 stars, 3 key icons, fish/boss/chest buttons and the flying key
    // template. Made once; later calls return the same one.
    game::UiHandler* makeUiHandler();
    // Six hint objects, hidden.
    game::HelpHandler* makeHelpHandler();

    struct Scene {
        game::GameManager* manager = nullptr;
        std::vector<engine::GameObject*> levels;
        game::UiHandler* ui = nullptr;
        game::HelpHandler* help = nullptr;
        game::Fish* fish = nullptr;
    };
    // A GameManager with `levelCount` levels, the UiHandler, the hints and a
    // fish, configured by `configure` before its creation runs (creation runs
    // InitLevel). One frame is stepped, so the screen controller has started and
    // the first page is up.
    Scene makeScene(int levelCount, const std::function<void(game::GameManager&)>& configure = {});

    // Shorthands on the UiHandler that makeScene made.
    bool pageShown(int index) const;
    // The level's failure is on screen: the continue offer (the pre-fail page) or the fail page.
    bool failureShown() const;
    bool fishButtonShown() const;
    std::string levelText() const;

    Scene scene_;

  private:
    platform::MemoryStore store_;
    platform::FakeVibrator vibrator_;
    app::InstalledServices services_{{.store = &store_, .vibrator = &vibrator_}};
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::TemplateLibrary> templates_;
    engine::PhysicsWorld* physics_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::Camera* camera_ = nullptr;
    game::SoundManager* sound_ = nullptr;
    game::UiHandler* ui_ = nullptr;
};

}  // namespace testing_support
