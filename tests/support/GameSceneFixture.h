#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Runtime.h"
#include "Services.h"
#include "engine/core/Vec2.h"
#include "platform/FakeLinkOpener.h"
#include "platform/FakeVibrator.h"
#include "platform/MemoryStore.h"

namespace testing_support {

// The real game, headless, for tests that drive shipped scenes: an app::Runtime with every system,
// a fresh memory store, a fake vibrator and link opener as the only services, all statics at their
// launch values, silent sound. Time moves in fixed 1/60 s frames. A derived fixture adds services of
// its own over these with an app::InstalledServices that changes the set in place.
//
//   loadScene("MainGame_New");
//   advanceSeconds(1.2);          // the level's begin sequence
//   ASSERT_TRUE(tapObject("PauseBtn"));
class GameSceneFixture : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the scene at once (the first frame has not run yet). Fails the test on a content error.
    void loadScene(const std::string& name);
    // Loads build index 0, the launch scene, as the game does without --scene.
    void launch();
    // Starts a scene load as a command would (it lands at the end of the next frame) and runs that frame.
    void step(int frames = 1);
    // Whole frames until at least `seconds` of unscaled time have passed.
    void advanceSeconds(double seconds);

    // Taps the centre of the named active UI object (press and release in one frame, then one more
    // frame). False when no active UI object has that name.
    bool tapObject(std::string_view name);
    void tapCanvas(engine::Vec2 canvasPixels);
    // A finger pressed at `from`, moved to `to` in even steps over `frames` frames and lifted there,
    // then one more frame.
    void dragCanvas(engine::Vec2 from, engine::Vec2 to, int frames = 10);
    // Taps a world point through the main camera.
    void tapWorld(engine::Vec2 worldPoint);
    // Presses the back key for a frame and releases it for one.
    void pressBack();

    std::string activeScene() const;

    // Whole frames until pred holds or maxSeconds of unscaled time have passed; pred's last answer.
    bool advanceUntil(const std::function<bool()>& pred, double maxSeconds);
    // An object of that name is active in the hierarchy.
    bool shown(std::string_view name);
    // The screen controller's page at that index is set and shown.
    static bool pageShown(int index);
    // The current level's own script ("winScript" or "loseScript") played from now on the input,
    // its pins tapped where the player sees them. Fails the test without a level or a script.
    void playLevelScript(const std::string& property);
    // Frames until the named button is shown, takes taps and is the topmost at its centre (a page
    // still fading out over it takes the tap); false after maxSeconds.
    bool waitUntilTappable(std::string_view name, double maxSeconds = 10);
    // waitUntilTappable, then tapObject.
    bool tapWhenReady(std::string_view name) { return waitUntilTappable(name) && tapObject(name); }

    // The game quits and starts again on the same saved store, as a second launch does: every
    // static back to its launch value, a new runtime, no scene loaded yet.
    void relaunch();

    app::Runtime& runtime() { return *runtime_; }
    engine::Engine& engine() { return runtime_->engine(); }

    platform::MemoryStore store;
    platform::FakeVibrator vibrator;
    platform::FakeLinkOpener links;

  private:
    app::InstalledServices services_{{.store = &store, .vibrator = &vibrator, .linkOpener = &links}};
    void startRuntime();
    std::unique_ptr<app::Runtime> runtime_;
};

}  // namespace testing_support
