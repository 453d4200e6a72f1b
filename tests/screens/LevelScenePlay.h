#pragma once
// The shipped level scene played as a player plays it: a level's own scripts (its "winScript" and
// "loseScript" map properties) tapped on its pins, the pages' buttons tapped, the texts read off
// the objects on screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "levelplay/GameManager.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "support/GameSceneFixture.h"

namespace screens_test {

class LevelScenePlay : public testing_support::GameSceneFixture {
  protected:
    static game::UiHandler& ui() { return *game::UiHandler::instance(); }
    static bool pageShown(int index) {
        auto* handler = game::UiHandler::instance();
        if (!handler || index < 0 || index >= int(handler->pageSwitch.pages.size()) ||
            !handler->pageSwitch.pages[std::size_t(index)])
            return false;
        return handler->pageSwitch.pages[std::size_t(index)]->activeInHierarchy();
    }

    // The text of a named object anywhere on the screen controller's canvas, shown or not;
    // "<none>" without one.
    static std::string textOf(std::string_view name) {
        auto* handler = game::UiHandler::instance();
        engine::GameObject* object = handler ? handler->gameObject().findDescendant(name) : nullptr;
        auto* text = object ? object->getComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // The in-level display's clock as drawn.
    static std::string clockText() { return textOf("Clock"); }
    // One of the screen controller's counter texts.
    static std::string counterText(std::size_t slot) {
        auto& fields = ui().textfields;
        return slot < fields.size() && fields[slot] ? fields[slot]->text : "<no slot>";
    }

    static engine::GameObject* levelObject() {
        return game::GameManager::instance() ? game::GameManager::instance()->currentLevelObject().get()
                                             : nullptr;
    }
    static bool levelShown() {
        engine::GameObject* level = levelObject();
        return level && level->activeInHierarchy();
    }
    static std::string levelName() {
        engine::GameObject* level = levelObject();
        return level ? level->name() : "<no level>";
    }

    // Plays the shown level's own script (its map property), its pins tapped where they are.
    void playLevelScript(const std::string& property) {
        engine::GameObject* level = levelObject();
        ASSERT_NE(level, nullptr) << "no level is shown";
        std::ifstream in(engine::ContentPaths::bundled().levels() / (level->name() + ".tmj"));
        const auto map = nlohmann::json::parse(in, nullptr, false);
        std::string text;
        if (!map.is_discarded())
            for (const auto& p : map.value("properties", nlohmann::json::array()))
                if (p.value("name", "") == property) text = p.value("value", "");
        ASSERT_FALSE(text.empty()) << level->name() << " has no " << property;
        std::string error;
        auto script = engine::InputScript::parse(text, level->name() + " " + property, error);
        ASSERT_TRUE(script) << error;
        engine::Ref<engine::GameObject> shown(level);
        runtime().input().playScript(
            std::move(*script), [shown](std::string_view name) -> std::optional<engine::Vec2> {
                engine::GameObject* pin = shown ? shown->findDescendant(name) : nullptr;
                engine::Camera* camera = engine::Camera::main();
                if (!pin || !camera) return std::nullopt;
                return camera->worldToCanvas(pin->transform().position());
            });
    }

    // Frames until the display is up with play running (the level's first second is over).
    bool waitForPlay(double maxSeconds = 10) {
        return advanceUntil([] { return pageShown(0) && game::LevelPlayState::gameActive; }, maxSeconds);
    }

    // "MM:SS" as whole seconds; -1 for anything else.
    static int clockSeconds(const std::string& text) {
        int minutes = 0, seconds = 0;
        char colon = 0;
        if (text.size() != 5 || std::sscanf(text.c_str(), "%2d%c%2d", &minutes, &colon, &seconds) != 3 ||
            colon != ':')
            return -1;
        return minutes * 60 + seconds;
    }
};

}  // namespace screens_test
