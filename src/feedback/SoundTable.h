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

// Source 2.
inline constexpr int kWaterGoalReached = 0;
// Only when source 2 is not already playing.
inline constexpr int kLavaMeetsWater = 1;

// Source 3.
inline constexpr int kButton = 0;
inline constexpr int kPinPulled = 1;
inline constexpr int kFishHappy = 2;
inline constexpr int kFishVerySad = 3;

}  // namespace SoundClips

// The clips shipped in assets/ (made by tools/make-sounds), in the index order above, as paths
// relative to the assets folder. The sound player starts with these so a scene has real sound
// without listing files; a scene that sets a table replaces it. Sources 1 and 4 have nothing to
// play in this game and start empty.
namespace SoundTable {

inline std::vector<std::string> music() {
    return {"music/music0.wav", "music/music1.wav", "music/music2.wav"};
}
inline std::vector<std::string> source1() {
    return {};
}
inline std::vector<std::string> source2() {
    return {"sounds/splash.wav", "sounds/sizzle.wav"};
}
inline std::vector<std::string> source3() {
    return {"sounds/button.wav", "sounds/pin.wav", "sounds/happy.wav", "sounds/sad.wav"};
}
inline std::vector<std::string> source4() {
    return {};
}

}  // namespace SoundTable

}  // namespace game
