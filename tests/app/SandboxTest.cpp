/*
 * Plays the demo scene and checks it by behaviour and by picture. One test taps beside the bar and
 * then on it, and counts the liquid entering the goal; the other samples pixels of a screenshot.
 * Both let frames pass first so that the liquid can settle, and both turn world positions into
 * canvas points through the main camera.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/World.h"
#include "engine/demo/EntryCounter.h"
#include "engine/demo/SlidingBar.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LiquidParticle.h"
#include "support/DisplaySceneFixture.h"

namespace {

using testing_support::nearColour;
using testing_support::Picture;

class Sandbox : public testing_support::DisplaySceneFixture {
  protected:
    Sandbox() : DisplaySceneFixture("Sandbox") {}
    // Gives the canvas point at which to tap or sample a named object. The scene must hold that
    // name, as the result is used directly.
    engine::Vec2 canvasOf(const char* name) {
        auto* object = runtime->engine().world().find(name);
        return engine::Camera::main()->worldToCanvas(object->transform().position());
    }
};

TEST_F(Sandbox, TappingTheBarLetsTheLiquidReachTheGoal) {
    // Time for the liquid to come down on the closed bar; without it a count of 0 would prove
    // nothing.
    frames(60);
    auto* counter = runtime->engine().world().findObjectOfType<engine::EntryCounter>();
    auto* bar = runtime->engine().world().findObjectOfType<engine::SlidingBar>();
    ASSERT_TRUE(counter && bar);
    EXPECT_EQ(engine::LiquidParticle::all().size(), 500u);
    EXPECT_EQ(counter->count(), 0) << "the bar holds the water back";

    // A tap beside the bar opens nothing.
    auto beside = canvasOf("Bar") + engine::Vec2{0, 300};
    runtime->input().injectPointerDown(beside);
    // A frame runs between down and up, so the game sees the press and the release separately.
    frames(1);
    runtime->input().injectPointerUp(beside);
    frames(1);
    EXPECT_FALSE(bar->isOpen());

    auto onBar = canvasOf("Bar");
    runtime->input().injectPointerDown(onBar);
    frames(1);
    runtime->input().injectPointerUp(onBar);
    frames(1);
    EXPECT_TRUE(bar->isOpen());
    frames(240);
    // 200 of the 500 particles is a loose floor, so the test does not hang on the exact flow.
    EXPECT_GT(counter->count(), 200) << "most of the water falls into the goal";
}

TEST_F(Sandbox, ScreenshotShowsWallsBarAndABlobOfLiquid) {
    frames(90);
    const Picture shot = shoot("sandbox");
    ASSERT_FALSE(shot.empty());
    auto pixel = [&](engine::Vec2 canvas) { return shot.atCanvas(canvas.x, canvas.y); };
    // Drawn colours need not match exactly, so each sample is compared within a tolerance.
    auto near = [](std::uint32_t c, std::uint32_t want) { return nearColour(c, want, 39); };
    auto* camera = engine::Camera::main();
    // Middle of the reservoir: the liquid colour (#2f7fe8).
    EXPECT_TRUE(near(pixel(camera->worldToCanvas({0, 4})), 0x2f7fe8));
    // The bar (#e8c547) and a wall (#5b4636).
    EXPECT_TRUE(near(pixel(canvasOf("Bar")), 0xe8c547));
    EXPECT_TRUE(near(pixel(canvasOf("LeftWall")), 0x5b4636));
    // Open air below the bar: the background, no liquid.
    EXPECT_TRUE(near(pixel(camera->worldToCanvas({0, -3})), 0x9fd8ff));
}

}  // namespace
