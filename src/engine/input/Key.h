#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The keys the game reacts to. Back is Escape on desktop and the system back key on phones.
enum class Key { Left, Right, Up, Down, Back, Confirm };

inline constexpr int kKeyCount = 6;

// Lower-case names as input scripts write them ("left", "back", ...; "escape" is back, "enter" is
// confirm).
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace engine
