/*
 * Reads tap scripts out of the level maps' JSON and plays them on the input against the level that
 * is running. The level object's name selects the map, the named property gives the script text,
 * and a lookup function passed to the input turns object names into canvas points.
 */
#include "LevelScript.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Runtime.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "levelplay/GameManager.h"

namespace testing_support {

namespace {

// Empty when there is no level, no descendant of that name or no main camera. The point is the
// object's position at the time of the call.
std::optional<engine::Vec2> onCanvasWithin(engine::GameObject* level, std::string_view name) {
    engine::GameObject* object = level ? level->findDescendant(name) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!object || !camera) return std::nullopt;
    return camera->worldToCanvas(object->transform().position());
}

}  // namespace

std::string levelMapProperty(const std::string& levelName, const std::string& property) {
    std::ifstream in(engine::ContentPaths::bundled().levels() / (levelName + ".tmj"));
    if (!in) return {};
    // The false turns exceptions off: malformed JSON comes back as a discarded value, and the
    // caller gets an empty string.
    const auto map = nlohmann::json::parse(in, nullptr, false);
    if (map.is_discarded() || !map.contains("properties")) return {};
    for (const auto& p : map["properties"])
        if (p.value("name", "") == property) return p.value("value", "");
    return {};
}

engine::GameObject* currentLevel() {
    game::GameManager* gm = game::GameManager::instance();
    return gm ? gm->currentLevelObject().get() : nullptr;
}

std::optional<engine::Vec2> levelObjectOnCanvas(std::string_view name) {
    return onCanvasWithin(currentLevel(), name);
}

bool playLevelScript(app::Runtime& runtime, const std::string& property, std::string& error) {
    engine::GameObject* level = currentLevel();
    if (!level) {
        error = "no level is shown";
        return false;
    }
    // The object's name doubles as the file name, so a level renamed at run time would no longer
    // find its map.
    const std::string text = levelMapProperty(level->name(), property);
    if (text.empty()) {
        error = level->name() + " has no " + property;
        return false;
    }
    auto script = engine::InputScript::parse(text, level->name() + " " + property, error);
    if (!script) return false;
    // The level that was shown: a pin of the next one is not this script's to tap.
    engine::Ref<engine::GameObject> within(level);
    // Names are looked up when the function is called, so a pin that has moved is found where it
    // is then.
    runtime.input().playScript(
        std::move(*script), [within](std::string_view name) { return onCanvasWithin(within.get(), name); });
    return true;
}

// With offset 2, "1.5 tap A # first" is cut to "1.5 tap A ", read as t = 1.5 and rest " tap A ",
// and written as "3.5 tap A ". The rest keeps its leading space, so no separator is added. A line
// that does not start with a number is dropped.
std::string shiftedScript(const std::string& script, double offset) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        double t = 0;
        if (!(words >> t)) continue;
        std::string rest;
        std::getline(words, rest);
        out << (t + offset) << rest << "\n";
    }
    return out.str();
}

}  // namespace testing_support
