/*
 * Answers which scene is active, from a fixed name when one is set and otherwise from the live
 * engine's scene manager.
 */
#include "screens/ActiveScene.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "state/ScreenState.h"

namespace game {

namespace {
std::optional<std::string>& fixedName() {
    static std::optional<std::string> name;
    return name;
}
}  // namespace

std::string activeSceneName() {
    // A fixed empty string counts as an answer; only nullopt falls through to the engine.
    if (fixedName()) return *fixedName();
    if (engine::Engine* e = engine::Engine::current())
        if (auto* scenes = e->system<engine::SceneManager>()) return scenes->activeScene().name;
    return {};
}

void setActiveSceneName(std::optional<std::string> name) {
    fixedName() = std::move(name);
}

bool inLevelScene() {
    return activeSceneName().find(ScreenState::GameSceneName) != std::string::npos;
}

}  // namespace game
