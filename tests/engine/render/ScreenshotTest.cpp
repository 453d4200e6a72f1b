/*
 * Checks what reaches the canvas once the world is drawn and overlays are painted over it. One
 * test reads the result back from a saved PNG, the other straight from the renderer; both set the
 * scene up first and then call frame(), which draws once.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeRenderer.h"
#include "support/Picture.h"

namespace {

using engine::Color;
using render_test::RenderFixture;

class ScreenshotTest : public RenderFixture {};

TEST_F(ScreenshotTest, HeadlessPngHoldsTheWorldAndTheOverlay) {
    engine::ShapeRenderer::box(*objectAt("Box", {0, 0}), {2, 2}, Color{1, 0, 0});
    // One frame() must mean one call, and the count staying at 1 after removal shows the callback
    // was not run again.
    int overlayCalls = 0;
    int id = render_->addOverlay([&](engine::RenderContext& ctx) {
        ++overlayCalls;
        ctx.fillRect({0, 0, 1080, 100}, Color{0, 1, 0});
    });
    frame();
    EXPECT_EQ(overlayCalls, 1);
    // The app presents before it takes the screenshot; headless, the frame survives that.
    display_.present();
    const auto file = std::filesystem::temp_directory_path() / "pinfish-render-shot.png";
    ASSERT_TRUE(display_.screenshot(file));
    const testing_support::Picture shot = testing_support::Picture::load(file);
    std::filesystem::remove(file);
    ASSERT_FALSE(shot.empty()) << "the file is no picture";
    EXPECT_EQ(shot.w, 1080);
    EXPECT_EQ(shot.h, 1920);
    EXPECT_EQ(shot.at(540, 960), 0xff0000u);  // world
    EXPECT_EQ(shot.at(10, 50), 0x00ff00u);    // overlay
    EXPECT_EQ(shot.at(10, 1900), 0x000000u);  // background

    // A removed overlay is no longer drawn.
    render_->removeOverlay(id);
    frame();
    EXPECT_EQ(overlayCalls, 1);
}

TEST_F(ScreenshotTest, OverlaysDrawInOrderAfterTheWorld) {
    // At 96 canvas pixels a unit this box is 1920 x 2880, larger than the canvas, and even order
    // 1000 must not lift it above an overlay.
    engine::ShapeRenderer::box(*objectAt("Box", {0, 0}), {20, 30}, Color{1, 0, 0})->sortingOrder = 1000;
    // Blue is registered first but has the higher order, so it must be painted last.
    render_->addOverlay(
        [](engine::RenderContext& ctx) {
            ctx.fillRect({0, 0, 100, 100}, Color{0, 0, 1});
        },
        5);
    render_->addOverlay(
        [](engine::RenderContext& ctx) {
            ctx.fillRect({0, 0, 100, 100}, Color{0, 1, 0});
        },
        1);
    frame();
    EXPECT_TRUE(render_test::near(pixel({50, 50}), 0, 0, 255));
}

}  // namespace
