/*
 * Writes one saved counter into the label's own Text, once, half a second after the component
 * starts.
 */
#include "orchestration/VisitCountLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "levelplay/PageType.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void VisitCountLabel::onStart() {
    invoke("write", 0.5, [this] { write(); });
}

void VisitCountLabel::write() {
    auto* label = gameObject().getComponent<engine::Text>();
    // An object without a Text component is left alone.
    if (!label) return;
    if (showsLaunchCount) {
        // The launch count falls back to 1, whereas the page counts below are read without a
        // fallback of their own.
        label->text = "SessionCount=" + std::to_string(Prefs::get(SavedKeys::SessionCount, 1));
        return;
    }
    int count = 0;
    switch (PageType(pageType)) {
        case PageType::Menu:
            count = Prefs::get(SavedKeys::MenuPageNavigationCount);
            break;
        case PageType::LvlSelection:
            count = Prefs::get(SavedKeys::LevelsPageNavigationCount);
            break;
        case PageType::Upgrade:
            count = Prefs::get(SavedKeys::UpgradePageNavigationCount);
            break;
        default:
            // Returning here keeps the text the label already had.
            return;
    }
    label->text = "PageNavigationCount=" + std::to_string(count);
}

}  // namespace game
