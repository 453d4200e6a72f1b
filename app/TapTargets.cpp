/*
 * Turns an object's name into a canvas point, asking the UI first and the current level second, so
 * a UI object wins when both carry the name.
 */
#include "TapTargets.h"

#include "Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/GameManager.h"

namespace app {

std::optional<engine::Vec2> tapTargetOnCanvas(Runtime& runtime, std::string_view name) {
    if (auto ui = runtime.ui().objectCentre(name)) return ui;
    const game::GameManager* manager = game::GameManager::instance();
    engine::GameObject* level = manager ? manager->currentLevelObject().get() : nullptr;
    engine::GameObject* object = level ? level->findDescendant(name) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // An inactive level object gives no point, nor does a missing manager, level or camera.
    if (!object || !object->activeInHierarchy() || !camera) return std::nullopt;
    return camera->worldToCanvas(object->transform().position());
}

}  // namespace app
