#pragma once
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Runtime.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "levelplay/GameManager.h"

namespace testing_support {

// One of the current level's own tap scripts (its map property "winScript" or "loseScript"),
// started on the input as a player's taps, with its object names found inside that level.
// False, with the reason in error, when there is no level or no such script.
inline bool playLevelScript(app::Runtime& runtime, const std::string& property, std::string& error) {
    game::GameManager* gm = game::GameManager::instance();
    engine::GameObject* level = gm ? gm->currentLevelObject().get() : nullptr;
    if (!level) {
        error = "no level is shown";
        return false;
    }
    std::ifstream in(engine::ContentPaths::bundled().levels() / (level->name() + ".tmj"));
    const auto map = nlohmann::json::parse(in, nullptr, false);
    std::string text;
    if (!map.is_discarded() && map.contains("properties"))
        for (const auto& p : map["properties"])
            if (p.value("name", "") == property) text = p.value("value", "");
    if (text.empty()) {
        error = level->name() + " has no " + property;
        return false;
    }
    auto script = engine::InputScript::parse(text, level->name() + " " + property, error);
    if (!script) return false;
    engine::Ref<engine::GameObject> within(level);
    runtime.input().playScript(
        std::move(*script), [within](std::string_view name) -> std::optional<engine::Vec2> {
            engine::GameObject* object = within ? within->findDescendant(name) : nullptr;
            engine::Camera* camera = engine::Camera::main();
            if (!object || !camera) return std::nullopt;
            return camera->worldToCanvas(object->transform().position());
        });
    return true;
}

}  // namespace testing_support
