// Presses that land on the in-level buttons belong to them, not to the level under them: a pin
// under the pause button stays in, the press on pause does not count as a move in the level, and a
// drag that began on a button does not draw the pipe. The shipped level scene, driven by taps.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiSystem.h"
#include "levelplay/PipeConnector.h"
#include "screens/UiHandler.h"
#include "support/AdJourney.h"

namespace {

class PressOnUi : public adtest::AdJourney {
  protected:
    // The level scene on a saved level, its play begun.
    void play(int level) {
        game::Prefs::set(game::SavedKeys::challengesDone, level);
        loadScene("MainGame_New");
        ASSERT_TRUE(advanceUntil([] { return game::LevelPlayState::gameActive; }, 3));
    }
    engine::Vec2 canvasCentre(const char* name) { return *runtime().ui().objectCentre(name); }
};

TEST_F(PressOnUi, APinUnderThePauseButtonStaysInAndThePressIsNoMoveInTheLevel) {
    play(1);
    // The level's winning pin, moved under the pause button.
    game::PinPuller* pin = this->pin("PinRight");
    ASSERT_NE(pin, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    pin->transform().setPosition(camera->canvasToWorld(canvasCentre("PauseBtn")));
    step(3);
    ASSERT_TRUE(shown("FishBtn"));

    ASSERT_TRUE(tapObject("PauseBtn"));
    EXPECT_FALSE(pin->pinTriggered) << "the press went to the button only";
    ASSERT_TRUE(tapWhenReady("ResumeBtn"));
    advanceSeconds(0.5);
    EXPECT_FALSE(pin->pinTriggered);
    EXPECT_TRUE(shown("FishBtn")) << "pausing is no move in the level: the fish button stays";

    // Where no UI is, the same pin takes the tap.
    pin->transform().setPosition(camera->canvasToWorld({540, 900}));
    step(3);
    tapCanvas({540, 900});
    EXPECT_TRUE(pin->pinTriggered);
}

TEST_F(PressOnUi, ADragThatBeganOnAButtonDoesNotDrawThePipe) {
    play(6);
    auto* pipe = testing_support::currentLevel()->getComponentInChildren<game::PipeConnector>();
    ASSERT_NE(pipe, nullptr);
    const auto before = pipe->positions;
    auto& input = runtime().input();
    const engine::Vec2 onButton = canvasCentre("FishBtn");
    input.injectPointerDown(onButton);
    step();
    for (int i = 1; i <= 20; ++i) {
        input.injectPointerMove(onButton + (engine::Vec2{742, 739} - onButton) * (float(i) / 20));
        step();
    }
    input.injectPointerUp({742, 739});
    step(2);
    EXPECT_EQ(pipe->positions, before) << "the pipe stays as it hung";
    EXPECT_FALSE(pipe->connected);

    playLevelScript("winScript");  // the same drag begun on the pipe's end
    ASSERT_TRUE(advanceUntil([&] { return pipe->connected; }, 4));
}

}  // namespace
