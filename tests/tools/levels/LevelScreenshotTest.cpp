// Level 1 drawn headless in the middle of play: the liquid look is on screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/DisplaySceneFixture.h"

namespace {

using testing_support::blue;
using testing_support::green;
using testing_support::Picture;
using testing_support::red;

// A first launch: level 1.
class LevelScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    LevelScreenshot() : DisplaySceneFixture("MainGame_New") {}
    void tap(const char* name) {
        auto* object = runtime->engine().world().find(name);
        ASSERT_NE(object, nullptr) << name;
        tapWorld(object->transform().position());
    }
};

TEST_F(LevelScreenshot, LevelOneMidPlayShowsTheWaterFalling) {
    frames(75);  // play starts 1 s after the level is shown
    tap("PinRight");
    frames(30);

    const Picture shot = shoot("level1-mid-play");
    ASSERT_FALSE(shot.empty());

    // The water layer's tint (#2f8cf0 at 91 %) over the pale sea behind it.
    auto isWater = [](std::uint32_t c) {
        return std::abs(red(c) - 58) < 40 && std::abs(green(c) - 147) < 40 && std::abs(blue(c) - 241) < 30;
    };
    auto* camera = engine::Camera::main();
    int water = 0, waterBelowPins = 0;
    const float pinsY = camera->worldToCanvas({0, 1.0f}).y;
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x)
            if (isWater(shot.at(x, y))) {
                ++water;
                if (float(y) > pinsY) ++waterBelowPins;
            }
    // The pool on the pins is over 100 000 pixels here; half a second after the pull a good part of it
    // is below them.
    EXPECT_GT(water, 60000);
    EXPECT_GT(waterBelowPins, 15000) << "the water is on its way down to the fish";
}

}  // namespace
