/*
 * Plays shipped levels inside a test's scene and watches for the result. The current level's name
 * leads to its map file, the winning script is read from there and handed to the engine's input,
 * and frames are then stepped until the wanted page shows. Object names in the script become
 * canvas points through the level and the main camera.
 */
#include "FlowTestSupport.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "levelplay/GameManager.h"

namespace flow_test {

std::string levelMapProperty(const std::string& levelName, const std::string& property) {
    std::ifstream in(engine::ContentPaths::bundled().levels() / (levelName + ".tmj"));
    if (!in) return {};
    // With exceptions off, broken JSON comes back as a discarded value, so it ends as an empty
    // string like a missing file.
    const auto map = nlohmann::json::parse(in, nullptr, false);
    if (map.is_discarded() || !map.contains("properties")) return {};
    for (const auto& p : map["properties"])
        if (p.value("name", "") == property) return p.value("value", "");
    return {};
}

game::UiHandler& FlowSceneTest::handler() {
    // The cast gives null both for no instance and for another handler type.
    auto* ui = dynamic_cast<game::UiHandler*>(game::UIHandlerBase::Instance);
    if (!ui) throw std::runtime_error("the scene has no UiHandler");
    return *ui;
}

bool FlowSceneTest::pageShown(int index) {
    auto& pages = handler().pages;
    if (index < 0 || index >= int(pages.size()) || !pages[index]) return false;
    return pages[index]->activeInHierarchy();
}

bool FlowSceneTest::advanceUntil(const std::function<bool()>& pred, double maxSeconds) {
    auto& clock = engine().clock();
    const double end = clock.unscaledTime() + maxSeconds;
    // The predicate is asked before the clock, so it gets a last look after the final step; one
    // that stays false runs the full time.
    while (!pred()) {
        if (clock.unscaledTime() >= end) return false;
        step();
    }
    return true;
}

engine::GameObject* FlowSceneTest::currentLevelObject() {
    if (!game::GameManager::Instance) return nullptr;
    return game::GameManager::Instance->currentLevelObject().get();
}

std::optional<engine::Vec2> FlowSceneTest::levelObjectOnCanvas(const std::string& name) {
    engine::GameObject* level = currentLevelObject();
    engine::GameObject* object = level ? level->findDescendant(name) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!object || !camera) return std::nullopt;
    return camera->worldToCanvas(object->transform().position());
}

void FlowSceneTest::playWinningScript() {
    engine::GameObject* level = currentLevelObject();
    ASSERT_NE(level, nullptr) << "no level is shown";
    // The level object's name must equal its map file's name without the extension.
    const std::string text = levelMapProperty(level->name(), "winScript");
    ASSERT_FALSE(text.empty()) << level->name() << " has no winScript";
    std::string error;
    auto script = engine::InputScript::parse(text, level->name() + " winScript", error);
    ASSERT_TRUE(script) << error;
    runtime().input().playScript(
        std::move(*script), [this](std::string_view name) { return levelObjectOnCanvas(std::string(name)); });
}

bool FlowSceneTest::winCurrentLevel() {
    // The page of an earlier complete may still be leaving: wait for this level's own complete.
    const int completes = game::GameManagerStatics::completesCount;
    // A failed assertion in there leaves only that function; the wait below still runs.
    playWinningScript();
    return advanceUntil(
        [this, completes] {
            // Both must hold: after 2 earlier completes, a page still up at count 2 does not pass,
            // nor does count 3 before the page shows.
            return game::GameManagerStatics::completesCount > completes &&
                   pageShown(game::GameManager::kLevelCompletePage);
        },
        30);
}

}  // namespace flow_test
