/*
 * Assembles the engine with its systems in a fixed order and drives it frame by frame. The
 * component registry is filled first, because the scene manager is built with it, and each system
 * is handed the ones it needs that were added before it. A frame has two halves: the polls and the
 * engine's step, then the drawing. Without a display there is no render system, and the drawing
 * half does nothing.
 */
#include "Runtime.h"

#include "economy/register/ChestComponents.h"
#include "economy/register/EconomyComponents.h"
#include "economy/register/UpgradeComponents.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/content/SettingsFile.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/register/DemoComponents.h"
#include "engine/register/EngineComponents.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "feedback/register/FeedbackComponents.h"
#include "levelplay/register/ControllerComponents.h"
#include "levelplay/register/GoalComponents.h"
#include "levelplay/register/HazardComponents.h"
#include "levelplay/register/LevelComponents.h"
#include "levelplay/register/LiquidComponents.h"
#include "levelplay/register/PinComponents.h"
#include "orchestration/register/OrchestrationComponents.h"
#include "orchestration/register/PopupComponents.h"
#include "screens/register/FlowComponents.h"
#include "screens/register/LoadingComponents.h"
#include "screens/register/ScreenComponents.h"
#include "services/Ads.h"
#include "services/Network.h"
#include "services/register/ServiceComponents.h"
#include "wallet/register/WalletComponents.h"

namespace app {

engine::PhysicsSettings loadPhysicsSettings() {
    return engine::loadSettingsFile<engine::PhysicsSettings>(engine::bundledSettingsFile("physics.json"),
                                                             "physics runs with the engine defaults");
}

void registerGameComponents(engine::ComponentRegistry& registry) {
    game::registerFeedbackComponents(registry);
    game::registerWalletComponents(registry);
    game::registerControllerComponents(registry);
    game::registerPinComponents(registry);
    game::registerLiquidComponents(registry);
    game::registerGoalComponents(registry);
    game::registerHazardComponents(registry);
    game::registerLevelComponents(registry);
    game::registerScreenComponents(registry);
    game::registerEconomyComponents(registry);
    game::registerFlowComponents(registry);
    game::registerLoadingComponents(registry);
    game::registerUpgradeComponents(registry);
    game::registerChestComponents(registry);
    game::registerPopupComponents(registry);
    game::registerOrchestrationComponents(registry);
    game::registerServiceComponents(registry);
}

void registerAllComponents(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    engine::registerDemoComponents(registry);
    registerGameComponents(registry);
}

Runtime::Runtime(const RuntimeOptions& options) {
    // The registry must be complete before the scene manager gets it at the end of this
    // constructor, or a scene could name a component it does not know.
    registerAllComponents(registry_);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = options.seed});
    auto& e = *engine_;
    // Input is added first because the UI system takes a pointer to it. The display may be null
    // here.
    input_ = &e.addSystem<engine::Input>(&e.clock(), options.display);
    ui_ = &e.addSystem<engine::UiSystem>(e, input_);
    // Settings given by the caller win; the file is read only when there are none. Session passes
    // the settings it has already checked, so its start does not read the file a second time here.
    physics_ = &e.addSystem<engine::PhysicsWorld>(options.physics ? *options.physics : loadPhysicsSettings());
    engine::AudioSystem::Options audio;
    audio.openDevice = options.openAudioDevice;
    audio.driver = options.audioDriver;
    audio.assetRoot = engine::ContentPaths::bundled().root;
    audio_ = &e.addSystem<engine::AudioSubsystem>(audio);
    // The UI is attached here rather than where it is added, since the render system has to exist
    // first. With no display render_ stays null, which draw() and callers of render() check for.
    if (options.display) {
        render_ = &e.addSystem<engine::RenderSystem>(e.world(), *options.display);
        ui_->attachTo(*render_);
    }
    scenes_ = &e.addSystem<engine::SceneManager>(e, registry_);
}

Runtime::~Runtime() {
    // The engine goes while registry_, which its scene manager was built with, still exists.
    engine_.reset();
}

// Session calls the two halves itself, so that its autoplayer looks at the frame between them.
void Runtime::frame(double realSeconds) {
    advance(realSeconds);
    draw();
}

void Runtime::advance(double realSeconds) {
    game::Network::poll();  // finished downloads call back before the frame's updates
    // Ad notifications are timed by the unscaled clock: ads play while the game is paused.
    game::Ads::poll(engine_->clock().unscaledTime());
    // The engine steps after both polls, so what their callbacks change is already in place for
    // this frame's updates.
    engine_->advance(realSeconds);
}

void Runtime::draw() {
    if (render_) render_->render();
}

}  // namespace app
