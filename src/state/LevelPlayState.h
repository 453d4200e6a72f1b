#pragma once
#include "state/GameEnums.h"

namespace game {

// The state of level play that the whole game shares: whether play is paused or active, the mode,
// the score, the bonus and boss flags, and the completes counters that pace the boss, the chests
// and the fish upgrades. GameManager derives from this, so the game reads GameManager::isPause and
// so on. Not saved: every launch starts from these values.
struct LevelPlayState {
    static inline bool isPause = false;
    static inline bool gameActive = false;
    static inline GameMode _mode = GameMode::Classic;
    static inline int Score = 0;
    static inline int coinsCollected = 0;
    static inline bool alwaysResume = false;
    static inline bool isBonusLevel = false;
    // Completes per boss cycle: 4 for the first, 7 after.
    static inline int bossLevel = 4;
    static inline bool isBossLevel = false;
    static inline int totalCompletes = 0;
    static inline int completesCount = 0;
    static inline int completesForChest = 0;
    static inline int completesForUpgrade = 0;
    static inline int chestToOpenLevels = 3;

    // Declared by the controller but carrying no behaviour.
    static inline bool levelFinished = false;
    static inline bool needIntro = true;
    static inline int selectedTheme = 0;
    static inline int bonusLevelIndex = 0;
    static inline int keysEarned = 0;
    static inline float remainingSeconds = 0.0f;

    // Back to the launch values (tests; a process start has them already).
    static void resetStatics();
};

}  // namespace game
