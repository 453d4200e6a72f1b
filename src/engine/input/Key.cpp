/*
 * Converts between keys and the names scripts use for them; two keys have a second name, so
 * "escape" reads as Back and is written again as "back".
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

std::optional<Key> keyFromName(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "left") return Key::Left;
    if (lower == "right") return Key::Right;
    if (lower == "up") return Key::Up;
    if (lower == "down") return Key::Down;
    if (lower == "back" || lower == "escape") return Key::Back;
    if (lower == "confirm" || lower == "enter") return Key::Confirm;
    return std::nullopt;
}

std::string_view keyName(Key key) {
    switch (key) {
        case Key::Left:
            return "left";
        case Key::Right:
            return "right";
        case Key::Up:
            return "up";
        case Key::Down:
            return "down";
        case Key::Back:
            return "back";
        case Key::Confirm:
            return "confirm";
    }
    // Reached when key holds a value outside the enum.
    return "?";
}

}  // namespace engine
