#include "engine/render/Camera.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "support/SkipOutsideCi.h"

namespace {

using engine::Vec2;
using render_test::RenderFixture;

void expectNear(Vec2 a, Vec2 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, WorldCanvasViewportTable) {
    // Camera at (2, -3): the canvas centre shows (2, -3); one unit is 96 pixels; y flips.
    camera_->transform().setPosition({2, -3});
    struct Case {
        Vec2 world, canvas, viewport;
    } cases[] = {
        {{2, -3}, {540, 960}, {0.5f, 0.5f}},
        {{3, -3}, {636, 960}, {540.0f / 1080 + 96.0f / 1080, 0.5f}},
        {{2, 7}, {540, 0}, {0.5f, 1.0f}},            // top edge: 10 units up
        {{2, -13}, {540, 1920}, {0.5f, 0.0f}},       // bottom edge
        {{2 - 5.625f, -3}, {0, 960}, {0.0f, 0.5f}},  // left edge: 540 px = 5.625 units
        {{2 + 5.625f, 7}, {1080, 0}, {1.0f, 1.0f}},  // top-right corner
    };
    EXPECT_FLOAT_EQ(camera_->pixelsPerUnit(), 96.0f);
    expectNear(camera_->viewSize(), {11.25f, 20}, 1e-4f, "view size");
    for (const Case& c : cases) {
        expectNear(camera_->worldToCanvas(c.world), c.canvas, 1e-3f, "world->canvas");
        expectNear(camera_->canvasToWorld(c.canvas), c.world, 1e-4f, "canvas->world");
        expectNear(camera_->worldToViewport(c.world), c.viewport, 1e-5f, "world->viewport");
        expectNear(camera_->viewportToWorld(c.viewport), c.world, 1e-4f, "viewport->world");
    }
}

TEST_F(CameraTest, OrthographicSizeZooms) {
    camera_->orthographicSize = 5;  // 10 units high: 192 pixels a unit
    EXPECT_FLOAT_EQ(camera_->pixelsPerUnit(), 192.0f);
    expectNear(camera_->worldToCanvas({1, 1}), {540 + 192, 960 - 192}, 1e-3f, "zoomed");
}

TEST_F(CameraTest, ScreenThroughLetterboxedSquareWindow) {
    // A 1000 x 1000 window shows the 1080 x 1920 canvas 520.8 pixels wide, with bars left and right.
    SDL_SetWindowSize(display_.window(), 1000, 1000);
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display_.renderer(), &w, &h);
    if (w != 1000 || h != 1000) SKIP_OUTSIDE_CI("this video driver does not resize its surface");
    const float scale = 1000.0f / 1920.0f, bar = (1000 - 1080 * scale) / 2;
    auto v = display_.viewport();
    EXPECT_NEAR(v.x, bar, 0.01f);
    EXPECT_NEAR(v.y, 0, 0.01f);
    EXPECT_NEAR(v.width, 1080 * scale, 0.01f);

    struct Case {
        Vec2 world, screen;
    } cases[] = {
        {{0, 0}, {500, 500}},                 // centre
        {{-5.625f, 10}, {bar, 0}},            // top-left corner of the canvas: right of the left bar
        {{5.625f, -10}, {1000 - bar, 1000}},  // bottom-right corner: left of the right bar
        {{-5.625f, 0}, {bar, 500}},           // left edge, middle
        {{1, -2}, {500 + 96 * scale, 500 + 192 * scale}},
    };
    for (const Case& c : cases) {
        expectNear(camera_->worldToScreen(c.world), c.screen, 0.02f, "world->screen");
        expectNear(camera_->screenToWorld(c.screen), c.world, 0.01f, "screen->world");
    }
    // A point in the bar lies outside the canvas: left of its left edge, not clamped onto it.
    Vec2 inBar = camera_->screenToWorld({bar / 2, 500});
    EXPECT_LT(inBar.x, -5.625f);
    EXPECT_NEAR(inBar.x, -5.625f - (bar / 2) / scale / 96, 0.01f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    engine::GameObject* other = world().createObject("Side Camera");
    auto* side = other->addComponent<engine::Camera>();
    step();
    EXPECT_EQ(engine::Camera::main(), camera_);
    camera_->gameObject().setActive(false);
    EXPECT_EQ(engine::Camera::main(), side);
    other->setActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
