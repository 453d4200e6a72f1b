#pragma once
#include <optional>
#include <string_view>

namespace game {

// Which menu-ad document the game asks for (one per store category). The numbers are fixed.
enum class GameCategory {
    Driving = 0,
    Simulation = 1,
    Action = 2,
    Racing = 3,
    Casual = 4,
    Tapping = 5,
    Match3 = 6,
    Other = 7,
};

// Which orientation element of the menu-ad document holds this game's pictures.
enum class GameResolution { LandScape = 0, Portrait = 1 };

// "Casual.xml" and so on; Other asks for "Innovative.xml".
std::string_view menuAdFileName(GameCategory category);
std::string_view toString(GameCategory category);
std::string_view toString(GameResolution resolution);
// From the enumerator name or its number.
std::optional<GameCategory> parseGameCategory(std::string_view text);
std::optional<GameResolution> parseGameResolution(std::string_view text);

}  // namespace game
