/*
 * Converts page types to text and back through one table that both directions search, so a new
 * enumerator needs a row here before it can be printed or parsed.
 */
#include "levelplay/PageType.h"

#include <array>
#include <charconv>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::pair<PageType, std::string_view>, 12> kNames{{
    {PageType::Menu, "Menu"},
    {PageType::LvlSelection, "LvlSelection"},
    {PageType::Upgrade, "Upgrade"},
    {PageType::InGame, "InGame"},
    {PageType::LC, "LC"},
    {PageType::LF, "LF"},
    {PageType::PreLF, "PreLF"},
    {PageType::PLFToLF, "PLFToLF"},
    {PageType::PLFToGame, "PLFToGame"},
    {PageType::PauseReset, "PauseReset"},
    {PageType::LCPage, "LCPage"},
    {PageType::LFPage, "LFPage"},
}};

}  // namespace

std::string_view toString(PageType page) {
    for (auto& [value, name] : kNames)
        if (value == page) return name;
    return "?";
}

std::optional<PageType> parsePageType(std::string_view text) {
    for (auto& [value, name] : kNames)
        if (name == text) return value;
    int number = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: "10" gives LCPage, while "10x" or an empty text gives
    // nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Only numbers in the table count, so "12" is refused instead of becoming an unnamed enum
    // value.
    for (auto& [value, name] : kNames)
        if (static_cast<int>(value) == number) return value;
    return std::nullopt;
}

}  // namespace game
