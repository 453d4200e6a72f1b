#pragma once

namespace game {

// Process-wide state of the level clock (the Timer component derives from this): the seconds
// counted since the clock of the loaded scene was created. The result pages count it up.
struct TimerStatics {
    // 1 at launch; the clock sets it to 0 when it is created.
    static inline float timeSpend = 1;

    // timeSpend to the nearest whole second, halves to the even neighbour; logs it.
    static int TimeSpent();
    static void resetStatics();
};

}  // namespace game
