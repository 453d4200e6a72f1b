/*
 * Converts the game's enums to and from text, with one table per enum serving both directions.
 * Parsing tries the exact, case-sensitive name first and then a decimal number, and gives nothing
 * for a value that has no row.
 */
#include "state/GameEnums.h"

#include <array>
#include <charconv>
#include <utility>

namespace game {

namespace {

constexpr std::array<std::pair<GameMode, std::string_view>, 4> kModes{{
    {GameMode::Classic, "Classic"},
    {GameMode::challenge, "challenge"},
    {GameMode::multiplay, "multiplay"},
    {GameMode::help, "help"},
}};
constexpr std::array<std::pair<WaterType, std::string_view>, 2> kWaterTypes{{
    {WaterType::type1, "type1"},
    {WaterType::type2, "type2"},
}};

template <class Enum, std::size_t N>
std::optional<Enum> parse(const std::array<std::pair<Enum, std::string_view>, N>& names,
                          std::string_view text) {
    for (const auto& [value, name] : names) {
        if (name == text) return value;
    }
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: "2" gives multiplay, while "2x", " 2" and an empty text
    // give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // A direct cast would let 7 through as a GameMode; the search accepts only numbers that belong
    // to a row.
    for (const auto& entry : names) {
        if (static_cast<int>(entry.first) == number) return entry.first;
    }
    return std::nullopt;
}

template <class Enum, std::size_t N>
std::string_view name(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
    for (const auto& [v, text] : names) {
        if (v == value) return text;
    }
    // Reached by a value cast from an integer without a row. parse does not read this text back.
    return "unknown";
}

}  // namespace

std::string_view toString(GameMode mode) {
    return name(kModes, mode);
}
std::string_view toString(WaterType type) {
    return name(kWaterTypes, type);
}
std::optional<GameMode> parseGameMode(std::string_view text) {
    return parse(kModes, text);
}
std::optional<WaterType> parseWaterType(std::string_view text) {
    return parse(kWaterTypes, text);
}

}  // namespace game
