/*
 * Turns document text into integers, floats and integer lists, or nullopt when the text is
 * refused. Blanks are trimmed first and std::from_chars does the reading, so the system locale has
 * no influence. parseList() passes its items to parseInt(), which therefore sets the rules for an
 * item too.
 */
#include "orchestration/RemoteValues.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

std::string_view trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> RemoteValues::parseInt(std::string_view text) {
    text = trim(text);
    // from_chars takes a leading minus but no plus, so a plus is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches missing digits and overflow; the end pointer catches leftovers, as in
    // "12x".
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> RemoteValues::parseFloat(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> RemoteValues::parseList(std::string_view text) {
    std::vector<int> out;
    text = trim(text);
    if (text.empty()) return out;
    while (true) {
        const auto cut = text.find('_');
        auto item = parseInt(text.substr(0, cut));
        // "3_" leaves an empty last item, which fails here.
        if (!item) return std::nullopt;
        out.push_back(*item);
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return out;
}

}  // namespace game
