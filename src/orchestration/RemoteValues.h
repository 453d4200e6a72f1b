#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// The value encodings of the remote documents. Every parser refuses rather than guesses: a value
// that does not parse stops the document read, so it must never turn into a made-up number.
struct RemoteValues {
    // A decimal 32-bit signed integer, optional sign, surrounding blanks allowed; out of range fails.
    static std::optional<int> parseInt(std::string_view text);
    // A finite decimal number ("2.5", "-1", "3"); NaN, infinities and anything after it fail.
    static std::optional<float> parseFloat(std::string_view text);
    // Integers separated by "_" ("3_7_12"). Blank text is the empty list; an empty or bad item
    // ("3__7", "3_x") fails the whole list.
    static std::optional<std::vector<int>> parseList(std::string_view text);
};

}  // namespace game
