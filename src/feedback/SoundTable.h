#pragma once
#include <string>
#include <vector>

namespace game {

// Clip indices every caller of the sound player uses, by source. Music indices address
// SoundManager::bg_music_clip, the others the clip table of their source.
namespace SoundClips {

// Music.
// Looping: page 0 of either scene, unmuting music, and the sound player's start-up music.
inline constexpr int kMusicMain = 0;
// Looping on page 1 of the menu scene; once on the level-fail page and the level map.
inline constexpr int kMusicSecond = 1;
// Once on the level-complete page.
inline constexpr int kMusicLevelComplete = 2;

// Source 1: what happens in a level and on the reward pages, one at a time.
inline constexpr int kBombBlast = 0;
inline constexpr int kGlassBreaks = 1;
// A crab's pin is out and it starts walking.
inline constexpr int kCrabSetsOff = 2;
// A crab is burnt by lava or caught on thorns.
inline constexpr int kCrabBeaten = 3;
// A chest key flies in over the fish.
inline constexpr int kKeyCollected = 4;
// A new fish is unlocked.
inline constexpr int kFishUnlocked = 5;
inline constexpr int kChestOpens = 6;
// A stone presses a floor button down.
inline constexpr int kPlatePressed = 7;

// Source 2.
inline constexpr int kWaterGoalReached = 0;
// Only when source 2 is not already playing.
inline constexpr int kLavaMeetsWater = 1;

// Source 3.
inline constexpr int kButton = 0;
inline constexpr int kPinPulled = 1;
inline constexpr int kFishHappy = 2;
inline constexpr int kFishVerySad = 3;

// Source 4, only when it is free: one tick per step of a coin counter, so a fast count does not
// stack its ticks.
inline constexpr int kCoinCount = 0;

}  // namespace SoundClips

// The clips shipped in assets/ (made by tools/make-sounds), in the index order above, as paths
// relative to the assets folder. The sound player starts with these so a scene has real sound
// without listing files; a scene that sets a table replaces it (the menu scene sets its own music).
namespace SoundTable {

inline std::vector<std::string> music() {
    return {"music/level.ogg", "music/music1.wav", "music/music2.wav"};
}
inline std::vector<std::string> source1() {
    return {"sounds/bomb.wav", "sounds/glass.wav",  "sounds/crab_walk.wav", "sounds/crab_hurt.wav",
            "sounds/key.wav",  "sounds/unlock.wav", "sounds/chest.wav",     "sounds/plate.wav"};
}
inline std::vector<std::string> source2() {
    return {"sounds/splash.wav", "sounds/sizzle.wav"};
}
inline std::vector<std::string> source3() {
    return {"sounds/button.wav", "sounds/pin.wav", "sounds/happy.wav", "sounds/sad.wav"};
}
inline std::vector<std::string> source4() {
    return {"sounds/coin_tick.wav"};
}

}  // namespace SoundTable

}  // namespace game
