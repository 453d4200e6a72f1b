#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeRenderer.h"

namespace {

using engine::Color;
using render_test::RenderFixture;

class ScreenshotTest : public RenderFixture {};

TEST_F(ScreenshotTest, HeadlessPngHoldsTheWorldAndTheOverlay) {
    engine::ShapeRenderer::box(*objectAt("Box", {0, 0}), {2, 2}, Color{1, 0, 0});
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
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(540, 960), (std::array<int, 3>{255, 0, 0}));  // world
    EXPECT_EQ(at(10, 50), (std::array<int, 3>{0, 255, 0}));    // overlay
    EXPECT_EQ(at(10, 1900), (std::array<int, 3>{0, 0, 0}));    // background
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);

    // A removed overlay is no longer drawn.
    render_->removeOverlay(id);
    frame();
    EXPECT_EQ(overlayCalls, 1);
}

TEST_F(ScreenshotTest, OverlaysDrawInOrderAfterTheWorld) {
    engine::ShapeRenderer::box(*objectAt("Box", {0, 0}), {20, 30}, Color{1, 0, 0})->sortingOrder = 1000;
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
