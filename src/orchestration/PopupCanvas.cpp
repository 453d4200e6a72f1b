/*
 * Gathers the popups from a canvas's children, then tells whether one is open or closes those that
 * are.
 */
#include "orchestration/PopupCanvas.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
constexpr std::size_t kLayersAfterThePopups = 3;
}  // namespace

void PopupCanvas::collect(engine::GameObject* canvas) {
    popups_.clear();
    if (!canvas) return;
    const auto& children = canvas->children();
    // Adding to i avoids subtracting from an unsigned size, which would wrap on a short canvas.
    // Five children give popups 0 and 1; three or fewer give none.
    for (std::size_t i = 0; i + kLayersAfterThePopups < children.size(); ++i)
        popups_.emplace_back(children[i]);
}

bool PopupCanvas::anyOpen() const {
    for (const auto& popup : popups_)
        if (popup && popup->activeSelf()) return true;
    return false;
}

void PopupCanvas::closeAll() const {
    for (const auto& popup : popups_) {
        // An already inactive popup is skipped, so its closePopup() does not run again.
        if (!popup || !popup->activeSelf()) continue;
        popup->setActive(false);
        for (auto* closable : popup->getComponents<ClosablePopup>()) closable->closePopup();
    }
}

}  // namespace game
