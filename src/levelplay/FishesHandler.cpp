/*
 * Shows one fish out of a list by hiding the whole list and then switching one entry on. In a
 * level the index is the player's choice and the fish is handed to the controller; on the unlock
 * page it comes from saved progress and the fish is simply posed happy.
 */
#include "levelplay/FishesHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "levelplay/Fish.h"
#include "levelplay/GameManager.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void FishesHandler::onEnable() {
    if (isInGame) SetupFish();
    if (fishUnlockPage && !fishes.empty()) {
        const int last = static_cast<int>(fishes.size()) - 1;
        // Clamped to the list: with 5 fishes, a saved 7 shows index 4.
        const int a = std::clamp(Prefs::get(SavedKeys::fishesAvail), 0, last);
        for (auto& f : fishes)
            if (f) f->setActive(false);
        if (!fishes[std::size_t(a)]) return;
        fishes[std::size_t(a)]->setActive(true);
        if (auto* animator = fishes[std::size_t(a)]->getComponentInChildren<engine::Animator>()) {
            animator->setBool("Happy", true);
            animator->setBool("Sad", false);
        }
    }
}

void FishesHandler::SetupFish() {
    if (fishes.empty()) return;
    for (auto& f : fishes)
        if (f) f->setActive(false);
    // A local copy, so falling back to 0 leaves the stored choice unchanged.
    int index = selectedFish;
    if (index < 0 || index >= static_cast<int>(fishes.size())) {
        // A choice the collection no longer has: show the first fish rather than none.
        engine::logError("FishesHandler: selected fish ", index, " is not in the list of ", fishes.size());
        index = 0;
    }
    auto& chosen = fishes[std::size_t(index)];
    if (!chosen) return;
    chosen->setActive(true);
    if (GameManager::instance()) {
        // FishMood refers to this same reference, so later moods act on the newly chosen fish.
        if (auto* fish = chosen->getComponentInChildren<Fish>()) GameManager::instance()->fish.reset(fish);
    }
}

}  // namespace game
