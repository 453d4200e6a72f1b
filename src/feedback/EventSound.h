#pragma once

namespace game {

// The sounds of what happens in a level and on the reward pages (SoundClips' source 1 and 4
// indices), each skipped when the scene has no sound player.
struct EventSound {
    // On source 1: a new event cuts off the one before, as one voice of the scene.
    static void play(int clip);
    // One step of a coin counter, on source 4 when it is free.
    static void coinTick();
};

}  // namespace game
