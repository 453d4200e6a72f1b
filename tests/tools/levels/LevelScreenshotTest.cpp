// Level 1 drawn headless in the middle of play: the liquid look is on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Runtime.h"
#include "Services.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "platform/MemoryStore.h"
#include "state/GameState.h"
#include "support/SkipOutsideCi.h"

namespace {

class LevelScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!display.open({.headless = true})) SKIP_OUTSIDE_CI(display.error());
        game::resetStatics();
        game::SoundManager::resetStatics();
        game::FishesHandler::selectedFish = 0;
        app::RuntimeOptions options;
        options.display = &display;
        options.openAudioDevice = false;
        runtime = std::make_unique<app::Runtime>(options);
        auto error = runtime->scenes().loadSceneNow("MainGame_New");
        ASSERT_FALSE(error) << error->text();
    }
    void TearDown() override {
        runtime.reset();
        display.close();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->frame(1.0 / 60.0);
            display.present();
        }
    }
    void tap(const char* name) {
        auto* object = runtime->engine().world().find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto at = engine::Camera::main()->worldToCanvas(object->transform().position());
        runtime->input().injectPointerDown(at);
        runtime->input().injectPointerUp(at);
    }

    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};  // a first launch: level 1
    engine::Display display;
    std::unique_ptr<app::Runtime> runtime;
};

TEST_F(LevelScreenshot, LevelOneMidPlayShowsTheWaterFalling) {
    frames(75);  // play starts 1 s after the level is shown
    tap("PinRight");
    frames(30);

    const auto file =
        std::filesystem::temp_directory_path() / ("pinfish-level1-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(display.screenshot(file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::filesystem::remove(file);
    ASSERT_NE(shot, nullptr);

    // The water layer's tint (#2f8cf0 at 91 %) over the pale sea behind it.
    auto isWater = [](const Uint8* p) {
        return std::abs(p[0] - 58) < 40 && std::abs(p[1] - 147) < 40 && std::abs(p[2] - 241) < 30;
    };
    auto* camera = engine::Camera::main();
    int water = 0, waterBelowPins = 0;
    const float pinsY = camera->worldToCanvas({0, 1.0f}).y;
    for (int y = 0; y < shot->h; ++y) {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        for (int x = 0; x < shot->w; ++x)
            if (isWater(row + 4 * x)) {
                ++water;
                if (float(y) > pinsY) ++waterBelowPins;
            }
    }
    SDL_FreeSurface(shot);
    // The pool on the pins is over 100 000 pixels here; half a second after the pull a good part of it
    // is below them.
    EXPECT_GT(water, 60000);
    EXPECT_GT(waterBelowPins, 15000) << "the water is on its way down to the fish";
}

}  // namespace
