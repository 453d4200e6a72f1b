#pragma once
#include <string>
#include <string_view>

namespace game {

// A saved key together with the form it is stored in and its default on read. Fixed keys use a
// string_view name (compile-time constants); keys built at run time ("help3", "4_Start") own theirs.
// Prefs::get / Prefs::set take these, so the key string and its default live in one place.

// 32-bit integer.
template <class Name = std::string_view>
struct IntKey {
    Name name;
    int def = 0;
};

// Integer 1 (true) or 0 (false); only a stored 1 reads true.
template <class Name = std::string_view>
struct FlagKey {
    Name name;
    bool def = false;
};

// The texts "true" / "false".
template <class Name = std::string_view>
struct TextFlagKey {
    Name name;
    bool def = false;
};

template <class Name = std::string_view>
struct StringKey {
    Name name;
    std::string_view def = {};
};

// Only whether the key exists matters; the value written is the integer 1.
template <class Name = std::string_view>
struct PresenceKey {
    Name name;
};

// One boolean per entry; all false when absent.
template <class Name = std::string_view>
struct BoolArrayKey {
    Name name;
};

}  // namespace game
