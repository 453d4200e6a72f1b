#pragma once
#include <optional>
#include <string>

namespace game {

// Name of the scene now loaded, as the scene manager of the live engine reports it; empty when
// there is none. Pages act differently in the level scene, so this is what they ask.
std::string activeSceneName();
// Fixes the answer (tools and tests that build a scene in code); nullopt returns to the scene
// manager's.
void setActiveSceneName(std::optional<std::string> name);
// The active scene is the level scene: its name contains ScreenState::GameSceneName.
bool inLevelScene();

}  // namespace game
