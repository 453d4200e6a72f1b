#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// One click action bound by name, as content writes it: a command name, an optional argument text
// and an optional object the command works on. Written in content as "Name" or "Name(argument)".
struct CommandBinding {
    std::string name;
    std::string argument;
    Ref<GameObject> target;

    // "UiHandler.ShowPage(3)" -> name "UiHandler.ShowPage", argument "3". Spaces around either are
    // dropped. An unbalanced bracket keeps the whole text as the name (validation then reports it).
    static CommandBinding parse(std::string_view text);
    std::string toString() const;
};

}  // namespace engine
