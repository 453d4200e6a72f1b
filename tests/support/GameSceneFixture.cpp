/*
 * Drives the real game with no display set: scenes are loaded into a runtime, input is injected,
 * and the helpers run frames of kFrame seconds to move the game on. Taps, drags and the back key
 * run frames of their own, so a test needn't step after them, and advanceUntil() is the polling
 * loop that waits are built on. Statics are reset before each runtime is made and again once the
 * last one is gone.
 */
#include "GameSceneFixture.h"

#include "LaunchStatics.h"
#include "LevelScript.h"

#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "screens/UiHandler.h"

namespace testing_support {

void GameSceneFixture::SetUp() {
    startRuntime();
}

void GameSceneFixture::startRuntime() {
    resetLaunchStatics();
    app::RuntimeOptions options;
    options.openAudioDevice = false;
    runtime_ = std::make_unique<app::Runtime>(options);
}

void GameSceneFixture::relaunch() {
    // The old runtime goes before startRuntime() resets the statics, so nothing it changes while
    // being destroyed carries over into the new launch.
    runtime_.reset();
    startRuntime();
}

void GameSceneFixture::TearDown() {
    runtime_.reset();
    resetLaunchStatics();
}

void GameSceneFixture::loadScene(const std::string& name) {
    auto error = runtime_->scenes().loadSceneNow(name);
    ASSERT_FALSE(error) << error->text();
}

void GameSceneFixture::launch() {
    auto error = runtime_->scenes().loadSceneNow(0);
    ASSERT_FALSE(error) << error->text();
}

void GameSceneFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->frame(kFrame);
}

void GameSceneFixture::advanceSeconds(double seconds) {
    auto& clock = runtime_->engine().clock();
    // Whole frames are run, so time may pass the target by part of a frame; the 1e-9 keeps
    // rounding from adding one more when `seconds` is an exact number of frames.
    const double end = clock.unscaledTime() + seconds - 1e-9;
    while (clock.unscaledTime() < end) runtime_->frame(kFrame);
}

bool GameSceneFixture::tapObject(std::string_view name) {
    const auto centre = runtime_->ui().objectCentre(name);
    // Without a centre nothing is injected and no frame runs. Whether the object is covered or
    // interactable isn't checked here; waitUntilTappable() does that.
    if (!centre) return false;
    tapCanvas(*centre);
    return true;
}

void GameSceneFixture::tapCanvas(engine::Vec2 canvasPixels) {
    runtime_->input().injectPointerDown(canvasPixels);
    runtime_->input().injectPointerUp(canvasPixels);
    step(2);
}

void GameSceneFixture::dragCanvas(engine::Vec2 from, engine::Vec2 to, int frames) {
    auto& input = runtime_->input();
    input.injectPointerDown(from);
    step();
    for (int i = 1; i <= frames; ++i) {
        // One move per frame, the last at `to`: with 4 frames, x going from 0 to 100 moves to 25,
        // 50, 75 and 100. With 0 frames the pointer goes from press to release without a move.
        const float t = float(i) / float(frames);
        input.injectPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        step();
    }
    input.injectPointerUp(to);
    step(2);
}

void GameSceneFixture::tapWorld(engine::Vec2 worldPoint) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr) << "no main camera to tap through";
    tapCanvas(camera->worldToCanvas(worldPoint));
}

void GameSceneFixture::pressBack() {
    runtime_->input().injectKeyDown(engine::Key::Back);
    // The frame between down and up lets the game see the key held before it is released.
    step();
    runtime_->input().injectKeyUp(engine::Key::Back);
    step();
}

bool GameSceneFixture::advanceUntil(const std::function<bool()>& pred, double maxSeconds) {
    auto& clock = runtime_->engine().clock();
    const double end = clock.unscaledTime() + maxSeconds;
    // The condition is tested before the time limit, so one that already holds costs no frame, and
    // one that comes true on the last frame still counts.
    while (!pred()) {
        if (clock.unscaledTime() >= end) return false;
        step();
    }
    return true;
}

bool GameSceneFixture::shown(std::string_view name) {
    engine::GameObject* object = runtime_->engine().world().find(name);
    return object && object->activeInHierarchy();
}

bool GameSceneFixture::pageShown(int index) {
    auto* screens = game::UiHandler::instance();
    // No UiHandler, an index outside the list or an empty page slot all read as not shown, so this
    // can be polled while a scene is still coming up.
    if (!screens || index < 0 || index >= int(screens->pageSwitch.pages.size())) return false;
    const auto& page = screens->pageSwitch.pages[index];
    return page && page->activeInHierarchy();
}

void GameSceneFixture::playLevelScript(const std::string& property) {
    std::string error;
    // The namespace is needed: inside the class the bare name finds this method, which hides the
    // free function.
    ASSERT_TRUE(testing_support::playLevelScript(*runtime_, property, error)) << error;
}

bool GameSceneFixture::waitUntilTappable(std::string_view name, double maxSeconds) {
    return advanceUntil(
        [this, name] {
            // Looked up afresh on each poll, since the object may not exist yet or may be replaced
            // during the wait.
            engine::GameObject* object = runtime_->engine().world().find(name);
            auto* button = object ? object->getComponent<engine::Button>() : nullptr;
            if (!button || !object->activeInHierarchy() || !button->interactable()) return false;
            const auto centre = runtime_->ui().objectCentre(name);
            // The hit test has to return this very button, so the wait goes on while another
            // button covers its centre.
            return centre && runtime_->ui().buttonAt(*centre) == button;
        },
        maxSeconds);
}

std::string GameSceneFixture::activeScene() const {
    return runtime_->scenes().activeScene().name;
}

}  // namespace testing_support
