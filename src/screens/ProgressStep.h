#pragma once

namespace game {

// Levels in the level scene's list; 0 when there is no level controller (the menu scene).
int levelCount();

// The progress step of next, skip and the complete page's coins: the saved progress becomes at
// least the level after the one won, never past the last level. A replay of an older level leaves
// it; the newest level's win raises it by one, however often this runs.
void saveProgressPast(int wonLevel);

}  // namespace game
