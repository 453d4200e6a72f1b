/*
 * Decides by text alone whether a link counts as a web link: scheme first, then every character.
 */
#include "platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool isWebLink(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Spaces are refused too; bytes from 0x80 up pass.
        return u < 0x20 || u == 0x7f || c == ' ';
    });
}

}  // namespace platform
