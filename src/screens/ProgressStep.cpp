/*
 * Counts the levels and opens the one after a win, both in memory and in the saved preferences.
 */
#include "screens/ProgressStep.h"

#include "engine/core/Log.h"
#include "levelplay/GameManager.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

int levelCount() {
    return GameManager::instance() ? static_cast<int>(GameManager::instance()->levelsList.size()) : 0;
}

void saveProgressPast(int wonLevel) {
    int& unlocked = LevelProgress::unlockedLevels;
    const int saved = Prefs::get(SavedKeys::challengesDone);
    engine::logDesign("currLevel ", wonLevel, "unlocked", saved);
    // Assigned before the early return, so even a replay refreshes the field from the saved value.
    unlocked = saved;
    // The last level has no next one to open.
    if (wonLevel >= levelCount() || wonLevel + 1 <= saved) return;
    // With 10 levels and 5 saved, winning level 5 stores 6; a second run finds 6 <= 6 and returns
    // above.
    unlocked = wonLevel + 1;
    engine::logDesign("UnlockNew ");
    Prefs::set(SavedKeys::challengesDone, unlocked);
}

}  // namespace game
