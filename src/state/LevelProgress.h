#pragma once

namespace game {

// Which level is played, which the player chose and how far the saved progress reaches, shared by
// the level map, the level flow and the level controller; LevelSelectionHandler derives from this.
struct LevelProgress {
    // Level being played, counted from 1.
    static inline int currentLevel = 1;
    // Highest level reached, loaded from the saved progress by the map and the level flow.
    static inline int unlockedLevels = 0;
    // The level the player chose to play next (a map button, NEXT, a retry, a skip); 0: the newest
    // level reached, as a launch plays. The level scene plays it when it is open.
    static inline int chosenLevel = 0;

    static void resetStatics();
};

}  // namespace game
