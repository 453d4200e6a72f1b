#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Game mode; saved and compared as a 32-bit integer.
enum class GameMode : std::int32_t { Classic = 0, challenge = 1, multiplay = 2, help = 3 };

// How water and level layer 10 interact.
enum class WaterType : std::int32_t { type1 = 0, type2 = 1 };

std::string_view toString(GameMode mode);
std::string_view toString(WaterType type);
// From the enumerator name or its number, as content may give either.
std::optional<GameMode> parseGameMode(std::string_view text);
std::optional<WaterType> parseWaterType(std::string_view text);

// Saved-key names shared across the game. Take the key from here rather than writing the literal.
struct GameEnums {
    static constexpr std::string_view totalCoins = "totalCoins";
    static constexpr std::string_view charactersBought = "vehicleBought";
    static constexpr std::string_view skinsBought = "skinsBought";
    static constexpr std::string_view ProfileName = "_ProfileName";
    static constexpr std::string_view ProfilePic = "_ProfilePic";
    static constexpr std::string_view levelsCompleted = "challangesDone";
    static constexpr std::string_view InputFieldCount = "InputFiledCount";
    static constexpr std::string_view helpShowed = "helpShowed";
    static constexpr std::string_view levelsKey = "levelsUnlocked";
    static constexpr std::string_view bestScore = "_bestScore";
    static constexpr std::string_view keysCollected = "_keysCollected";
    static constexpr std::string_view fishesAvailable = "_fishesAvail";
};

}  // namespace game
