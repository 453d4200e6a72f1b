#pragma once
#include <string>

namespace game {

// What the screens keep across scene loads: the page to open, the level scene's name, the stars of
// the level, and the retries and fails that decide the skip offer; UiHandler derives from this.
struct ScreenState {
    static inline int StartPageIndex = 0;
    static inline std::string GameSceneName = "MainGame_New";
    // Stars of the current level, 0-3.
    static inline int starsCollected = 0;
    static inline int totalRetries = 0;
    static inline bool showFishUnlockOnLc = false;
    // Failures of one level, kept over its retries (each retry reloads the scene), so the fail page
    // can offer a skip after a few of them.
    static inline int failedLevel = 0;
    static inline int failsOfLevel = 0;

    // Declared but read by nothing.
    static inline int lcIndex = 2;
    static inline int lfIndex = 1;
    static inline int preLf = 3;
    static inline int skinIndex = 0;

    static void resetStatics();
};

}  // namespace game
