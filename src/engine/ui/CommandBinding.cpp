/*
 * Converts a command binding between its written text and its name and argument; the target is not
 * part of the text.
 */
#include "engine/ui/CommandBinding.h"

#include <cctype>

namespace engine {
namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

CommandBinding CommandBinding::parse(std::string_view text) {
    text = trim(text);
    CommandBinding b;
    const std::size_t open = text.find('(');
    if (open != std::string_view::npos && text.back() == ')' && open > 0) {
        b.name = std::string(trim(text.substr(0, open)));
        // The first "(" pairs with the final ")": "Go(a(b))" gives "a(b)". For "Show(3)", open is
        // 4 and size 7, leaving 1 character.
        b.argument = std::string(trim(text.substr(open + 1, text.size() - open - 2)));
    } else {
        b.name = std::string(text);
    }
    return b;
}

std::string CommandBinding::toString() const {
    // "Name()" comes back as "Name".
    return argument.empty() ? name : name + "(" + argument + ")";
}

}  // namespace engine
