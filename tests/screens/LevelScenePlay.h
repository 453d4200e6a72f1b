#pragma once
// The shipped level scene played as a player plays it: a level's own scripts (its "winScript" and
// "loseScript" map properties) tapped on its pins, the pages' buttons tapped, the texts read off
// the objects on screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "levelplay/GameManager.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "support/GameSceneFixture.h"
#include "support/LevelScript.h"

namespace screens_test {

class LevelScenePlay : public testing_support::GameSceneFixture {
  protected:
    static game::UiHandler& ui() { return *game::UiHandler::instance(); }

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

    static engine::GameObject* levelObject() { return testing_support::currentLevel(); }
    static bool levelShown() {
        engine::GameObject* level = levelObject();
        return level && level->activeInHierarchy();
    }
    static std::string levelName() {
        engine::GameObject* level = levelObject();
        return level ? level->name() : "<no level>";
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
