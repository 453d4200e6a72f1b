#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include <unistd.h>

#include "Runtime.h"
#include "engine/content/SceneManager.h"
#include "engine/demo/EntryCounter.h"
#include "engine/demo/SlidingBar.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/LiquidParticle.h"
#include "support/SkipOutsideCi.h"

namespace {

class Sandbox : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!display.open({.headless = true})) SKIP_OUTSIDE_CI(display.error());
        app::RuntimeOptions options;
        options.display = &display;
        options.openAudioDevice = false;
        runtime = std::make_unique<app::Runtime>(options);
        auto error = runtime->scenes().loadSceneNow("Sandbox");
        ASSERT_FALSE(error) << error->text();
    }
    void TearDown() override {
        runtime.reset();
        display.close();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->frame(1.0 / 60.0);
    }
    engine::Vec2 canvasOf(const char* name) {
        auto* object = runtime->engine().world().find(name);
        return engine::Camera::main()->worldToCanvas(object->transform().position());
    }

    engine::Display display;
    std::unique_ptr<app::Runtime> runtime;
};

TEST_F(Sandbox, TappingTheBarLetsTheLiquidReachTheGoal) {
    frames(60);
    auto* counter = runtime->engine().world().findObjectOfType<engine::EntryCounter>();
    auto* bar = runtime->engine().world().findObjectOfType<engine::SlidingBar>();
    ASSERT_TRUE(counter && bar);
    EXPECT_EQ(engine::LiquidParticle::all().size(), 500u);
    EXPECT_EQ(counter->count(), 0) << "the bar holds the water back";

    // A tap beside the bar opens nothing.
    auto beside = canvasOf("Bar") + engine::Vec2{0, 300};
    runtime->input().injectPointerDown(beside);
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
    EXPECT_GT(counter->count(), 200) << "most of the water falls into the goal";
}

TEST_F(Sandbox, ScreenshotShowsWallsBarAndABlobOfLiquid) {
    frames(90);
    auto file =
        std::filesystem::temp_directory_path() / ("pinfish-sandbox-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(display.screenshot(file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    auto pixel = [&](engine::Vec2 canvas) {
        const auto* p =
            static_cast<const Uint8*>(shot->pixels) + int(canvas.y) * shot->pitch + int(canvas.x) * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    auto near = [](SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
    };
    auto* camera = engine::Camera::main();
    // Middle of the reservoir: the liquid colour (#2f7fe8).
    EXPECT_TRUE(near(pixel(camera->worldToCanvas({0, 4})), 0x2f, 0x7f, 0xe8));
    // The bar (#e8c547) and a wall (#5b4636).
    EXPECT_TRUE(near(pixel(canvasOf("Bar")), 0xe8, 0xc5, 0x47));
    EXPECT_TRUE(near(pixel(canvasOf("LeftWall")), 0x5b, 0x46, 0x36));
    // Open air below the bar: the background, no liquid.
    EXPECT_TRUE(near(pixel(camera->worldToCanvas({0, -3})), 0x9f, 0xd8, 0xff));
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);
}

}  // namespace
