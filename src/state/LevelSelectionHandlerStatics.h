#pragma once

namespace game {

// Process-wide state of the level map; LevelSelectionHandler derives from this.
struct LevelSelectionHandlerStatics {
    // Level being played, counted from 1.
    static inline int currentLevel = 1;
    // Highest level reached, loaded from the saved progress by the map and the level flow.
    static inline int unlockedLevels = 0;

    static void resetStatics();
};

}  // namespace game
