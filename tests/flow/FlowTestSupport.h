#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "screens/UiHandler.h"
#include "support/GameSceneFixture.h"

namespace flow_test {

// A map property of a shipped level file (assets/levels/NAME.tmj), empty when it has none.
std::string levelMapProperty(const std::string& levelName, const std::string& property);

// The real scenes headless, with helpers to play the shipped levels and watch the pages.
class FlowSceneTest : public testing_support::GameSceneFixture {
  protected:
    // The scene's screen controller; fails the test when there is none.
    game::UiHandler& handler();
    // The page entry is set and shown.
    bool pageShown(int index);
    // Frames until pred holds or maxSeconds of unscaled time have passed; pred's last answer.
    bool advanceUntil(const std::function<bool()>& pred, double maxSeconds);
    // Plays the current level's own winning script (its "winScript" map property), with its object
    // names found inside that level.
    void playWinningScript();
    // Plays the current level to its own level-complete page; false when it does not get there.
    bool winCurrentLevel();
    // Where a world object of the current level is on the canvas.
    std::optional<engine::Vec2> levelObjectOnCanvas(const std::string& name);
    engine::GameObject* currentLevelObject();
};

}  // namespace flow_test
