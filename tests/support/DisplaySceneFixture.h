#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Picture.h"
#include "Runtime.h"
#include "Services.h"
#include "engine/core/Vec2.h"
#include "engine/render/Display.h"
#include "platform/MemoryStore.h"

namespace testing_support {

// The real game drawing into a headless display, for screenshot tests: statics at their launch
// values, a fresh memory store, silent sound. A test without a display is skipped (a failure under
// CI=true); a derived SetUp returns when IsSkipped() or HasFatalFailure(). A derived fixture adds
// services of its own as members, so they are in place before the runtime starts.
class DisplaySceneFixture : public ::testing::Test {
  protected:
    DisplaySceneFixture() = default;
    // SetUp loads this scene once the runtime is up.
    explicit DisplaySceneFixture(std::string firstScene) : firstScene_(std::move(firstScene)) {}

    void SetUp() override;
    void TearDown() override;

    void loadScene(const std::string& name);
    // A later launch on the same display and store: the runtime made again, statics at launch values.
    void restart();
    // Frames of 1/60 s, each drawn and presented.
    void frames(int n);
    // Drawn frames until at least `seconds` of unscaled time have passed.
    void advanceSeconds(double seconds);
    // A tap at a canvas point, or at a world point through the main camera; it lands on the next frame.
    void tapCanvas(engine::Vec2 canvasPixels);
    void tapWorld(engine::Vec2 worldPoint);
    // The centre of the named active UI object; fails the test (and gives the origin) without one.
    engine::Vec2 centreOf(const std::string& name);

    // What the screen shows now, read back. The file goes unless keepShotsIn names a folder (or
    // PINFISH_KEEP_SHOTS does) to keep it in as NAME.png.
    Picture shoot(const std::string& name);

    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
    engine::Display display;
    std::unique_ptr<app::Runtime> runtime;
    std::filesystem::path keepShotsIn;

  private:
    std::string firstScene_;
};

}  // namespace testing_support
