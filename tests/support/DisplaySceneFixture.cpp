/*
 * Runs the game runtime against a headless display, so that tests can load scenes, inject taps and
 * read back the drawn picture. SetUp() opens the display before restart() builds a runtime on it,
 * and TearDown() takes the two down in reverse order. Taps are only injected here, so frames have
 * to be run before the game reacts to them.
 */
#include "DisplaySceneFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "LaunchStatics.h"
#include "SkipOutsideCi.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

void DisplaySceneFixture::SetUp() {
    if (!display.open({.headless = true})) SKIP_OUTSIDE_CI(display.error());
    restart();
}

void DisplaySceneFixture::restart() {
    // Destroyed before the reset: assigning over it further down would keep the old runtime alive
    // while the new one is built, with both using the same statics.
    runtime.reset();
    resetLaunchStatics();
    app::RuntimeOptions options;
    options.display = &display;
    options.openAudioDevice = false;
    runtime = std::make_unique<app::Runtime>(options);
    if (!firstScene_.empty()) loadScene(firstScene_);
}

void DisplaySceneFixture::TearDown() {
    runtime.reset();
    display.close();
    resetLaunchStatics();
}

void DisplaySceneFixture::loadScene(const std::string& name) {
    auto error = runtime->scenes().loadSceneNow(name);
    ASSERT_FALSE(error) << error->text();
}

void DisplaySceneFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        runtime->frame(1.0 / 60.0);
        display.present();
    }
}

void DisplaySceneFixture::advanceSeconds(double seconds) {
    auto& clock = runtime->engine().clock();
    // The 1e-9 absorbs rounding in the summed frame times: 0.5 s is 30 frames, and a sum a hair
    // below 0.5 would otherwise cost a 31st.
    const double end = clock.unscaledTime() + seconds - 1e-9;
    while (clock.unscaledTime() < end) frames(1);
}

void DisplaySceneFixture::tapCanvas(engine::Vec2 canvasPixels) {
    runtime->input().injectPointerDown(canvasPixels);
    runtime->input().injectPointerUp(canvasPixels);
}

void DisplaySceneFixture::tapWorld(engine::Vec2 worldPoint) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr) << "no main camera to tap through";
    tapCanvas(camera->worldToCanvas(worldPoint));
}

engine::Vec2 DisplaySceneFixture::centreOf(const std::string& name) {
    const auto centre = runtime->ui().objectCentre(name);
    // ASSERT_ macros need a function returning void, so this records the failure and carries on to
    // return a value.
    EXPECT_TRUE(centre.has_value()) << "no UI object " << name << " is shown";
    return centre.value_or(engine::Vec2{});
}

Picture DisplaySceneFixture::shoot(const std::string& name) {
    std::filesystem::path folder = keepShotsIn;
    // keepShotsIn wins over the environment variable, and a variable set to nothing counts as
    // unset.
    if (const char* keep = std::getenv("PINFISH_KEEP_SHOTS"); folder.empty() && keep && *keep) folder = keep;
    const bool keepIt = !folder.empty();
    if (keepIt) std::filesystem::create_directories(folder);
    // The process id keeps test processes running side by side from writing the same temporary
    // file.
    const auto file = keepIt ? folder / (name + ".png")
                             : std::filesystem::temp_directory_path() /
                                   ("pinfish-shot-" + name + "-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(display.screenshot(file)) << "no screenshot " << name;
    Picture picture = Picture::load(file);
    // Removed only after Picture::load() has read it.
    if (!keepIt) std::filesystem::remove(file);
    EXPECT_FALSE(picture.empty()) << "screenshot " << name << " reads back as no picture";
    return picture;
}

}  // namespace testing_support
