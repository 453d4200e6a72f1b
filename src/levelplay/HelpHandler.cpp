#include "levelplay/HelpHandler.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

int HelpHandler::hintIndexForLevel(int level) {
    for (int i = 0; i < 6; ++i)
        if (kHintLevels[i] == level) return i;
    return -1;
}

void HelpHandler::onCreate() {
    instance_ = this;
}

void HelpHandler::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void HelpHandler::ShowHelps() {
    const int level = LevelProgress::currentLevel;
    engine::logDesign("ShowHelps", level);
    for (auto& hint : helps)
        if (hint) hint->setActive(false);

    const int index = hintIndexForLevel(level);
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= helps.size() || !helps[std::size_t(index)]) {
        // Content without this hint object: nothing to show, and nothing to save later.
        engine::logWarning("HelpHandler: no hint object for level ", level);
        return;
    }
    if (!Prefs::get(SavedKeys::help(index + 1))) helps[std::size_t(index)]->setActive(true);
}

void HelpHandler::FinishHelp() {
    // Only the six hints of the table have a saved flag; extra entries are ignored.
    const std::size_t count = helps.size() < 6 ? helps.size() : 6;
    for (std::size_t i = 0; i < count; ++i) {
        auto& hint = helps[i];
        if (!hint || !hint->activeSelf()) continue;
        Prefs::set(SavedKeys::help(static_cast<int>(i) + 1), true);
        hint->setActive(false);
    }
}

}  // namespace game
