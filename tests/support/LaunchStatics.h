#pragma once

namespace testing_support {

// Every process-wide value of the game back to what a freshly started process has: the shared
// state, the sound switches, the level timers, the chosen fish and the collection's choice, the goal
// counts, the loading progress. A fixture calls it before it builds a game, and again after, so
// nothing one test leaves behind reaches the next.
void resetLaunchStatics();

}  // namespace testing_support
