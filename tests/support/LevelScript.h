#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"

namespace app {
class Runtime;
}
namespace engine {
class GameObject;
}

namespace testing_support {

// A map property of a shipped level file (assets/levels/NAME.tmj), such as its "winScript" or
// "loseScript"; empty when it has none.
std::string levelMapProperty(const std::string& levelName, const std::string& property);

// The level being played (the level controller's current level), or null.
engine::GameObject* currentLevel();
// Where a named object of the level being played is on the canvas, through the main camera.
std::optional<engine::Vec2> levelObjectOnCanvas(std::string_view name);

// One of the current level's own tap scripts (its "winScript" or "loseScript"), started on the
// input as a player's taps, with its object names found inside that level. False, with the reason
// in error, when there is no level or no such script.
bool playLevelScript(app::Runtime& runtime, const std::string& property, std::string& error);

// A script with every time moved on by offset; comments and blank lines go.
std::string shiftedScript(const std::string& script, double offset);

}  // namespace testing_support
