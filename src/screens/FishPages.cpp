/*
 * Opens and closes the fish collection and the unlock panel in two ways: by a page switch from the
 * display, or by toggling the panels directly over the level-complete page.
 * ScreenState::showFishUnlockOnLc, set when the fish bar unlocks a fish, tells
 * CloseFishSelection() which way back to take.
 */
#include "screens/FishPages.h"

#include "engine/core/GameObject.h"
#include "feedback/EventSound.h"
#include "feedback/SoundTable.h"
#include "screens/PageSwitcher.h"
#include "screens/ScreenPages.h"
#include "state/LevelPlayState.h"
#include "state/ScreenState.h"

namespace game {

namespace {
using GM = LevelPlayState;
}

FishPages::FishPages(PageSwitcher& pages) : pages_(pages) {}

void FishPages::ShowFishUnlock(bool shown) {
    engine::GameObject* panel = pages_.page(ScreenPages::kFishUnlockPage);
    if (!panel) return;
    // The sound belongs to the change from hidden to shown, so a repeated call with true stays
    // silent.
    if (shown && !panel->activeSelf()) EventSound::play(SoundClips::kFishUnlocked);
    panel->setActive(shown);
}

void FishPages::ShowFishSelection() {
    pages_.show(ScreenPages::kFishCollectionPage);
    GM::gameActive = false;
}

void FishPages::ShowFishSelectionFromFishUnlock() {
    if (engine::GameObject* unlock = pages_.page(ScreenPages::kFishUnlockPage)) unlock->setActive(false);
    if (engine::GameObject* collection = pages_.page(ScreenPages::kFishCollectionPage))
        collection->setActive(true);
    GM::gameActive = false;
}

void FishPages::CloseFishSelection() {
    // A reference, so clearing it below changes the shared flag: the next close without a new
    // unlock goes to the menu page and sets play active again.
    bool& overComplete = ScreenState::showFishUnlockOnLc;
    if (overComplete) {
        // Opened over the level-complete page, which stays.
        if (engine::GameObject* collection = pages_.page(ScreenPages::kFishCollectionPage))
            collection->setActive(false);
        overComplete = false;
        return;
    }
    pages_.show(ScreenPages::kMenuPage);
    GM::gameActive = true;
}

}  // namespace game
