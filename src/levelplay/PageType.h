#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// What a screen reports to the session orchestrator when it opens. The numbers are fixed: they
// are logged and compared as 32-bit integers.
enum class PageType : std::int32_t {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LC = 4,
    LF = 5,
    PreLF = 6,
    PLFToLF = 7,
    PLFToGame = 8,
    PauseReset = 9,
    LCPage = 10,
    LFPage = 11,
};

std::string_view toString(PageType page);
// From the enumerator name or its number, as content may give either.
std::optional<PageType> parsePageType(std::string_view text);

}  // namespace game
