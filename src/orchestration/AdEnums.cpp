/*
 * Converts game categories and screen orientations between enum values and text, and gives each
 * category its ad file name. The parsers try the exact name first, then a whole number, and return
 * nullopt for text that fits neither. Returned views point at string literals, so they stay valid
 * for the whole run.
 */
#include "orchestration/AdEnums.h"

#include <array>
#include <charconv>

namespace game {

namespace {

struct CategoryRow {
    GameCategory category;
    std::string_view name;
    std::string_view file;
};

// The row count is also the upper limit for numeric categories in parseGameCategory().
constexpr std::array<CategoryRow, 8> kCategories{{
    {GameCategory::Driving, "Driving", "Driving.xml"},
    {GameCategory::Simulation, "Simulation", "Simulation.xml"},
    {GameCategory::Action, "Action", "Action.xml"},
    {GameCategory::Racing, "Racing", "Racing.xml"},
    {GameCategory::Casual, "Casual", "Casual.xml"},
    {GameCategory::Tapping, "Tapping", "Tapping.xml"},
    {GameCategory::Match3, "Match3", "Match3.xml"},
    {GameCategory::Other, "Other", "Innovative.xml"},
}};

std::optional<int> number(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what turns down
    // "3x". A value too large for int is refused through ec.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

const CategoryRow& row(GameCategory category) {
    for (auto& r : kCategories)
        if (r.category == category) return r;
    // Index 7 is the Other row; inserting a row before it means changing this index.
    return kCategories[7];
}

}  // namespace

std::string_view menuAdFileName(GameCategory category) {
    return row(category).file;
}

std::string_view toString(GameCategory category) {
    return row(category).name;
}

std::string_view toString(GameResolution resolution) {
    return resolution == GameResolution::LandScape ? "LandScape" : "Portrait";
}

std::optional<GameCategory> parseGameCategory(std::string_view text) {
    for (auto& r : kCategories)
        if (r.name == text) return r.category;
    // With eight rows, "7" is accepted and "8" is not.
    if (auto n = number(text); n && *n >= 0 && *n < int(kCategories.size())) return GameCategory(*n);
    return std::nullopt;
}

std::optional<GameResolution> parseGameResolution(std::string_view text) {
    if (text == "LandScape") return GameResolution::LandScape;
    if (text == "Portrait") return GameResolution::Portrait;
    if (auto n = number(text); n && (*n == 0 || *n == 1)) return GameResolution(*n);
    return std::nullopt;
}

}  // namespace game
