#pragma once

namespace game {

// The one spelling of the game's name wherever a player reads it: the window title, the splash, the
// pages' ribbons and the store texts (tests/app/GameNameTest.cpp looks for any other).
inline constexpr char kGameName[] = "Pinfish";

}  // namespace game
