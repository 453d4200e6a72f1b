/*
 * Prepares text for web addresses, without state or network access. Escaping makes a value fit to
 * stand inside a query; resolving turns a reference found in a document into a full address. To
 * resolve, the base is cut into origin and path, the reference is joined to the base's folder, and
 * dot segments are removed while the query is held aside.
 */
#include "orchestration/UrlText.h"

#include <cctype>
#include <vector>

namespace game {

namespace {

// Only a colon reached through letters, digits, "+", "-" or "." counts: "videos/a:b" stops at the
// slash and has no scheme.
bool hasScheme(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ':') return true;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

// Drops "." and resolves ".." segments; ".." never climbs above the root.
std::string removeDots(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // "<=" yields the empty part after a trailing slash: "/a/" splits into "", "a" and "", so
    // joining restores the slash.
    while (start <= path.size()) {
        auto cut = path.find('/', start);
        if (cut == std::string_view::npos) cut = path.size();
        parts.push_back(path.substr(start, cut - start));
        start = cut + 1;
    }
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        if (parts[i] == ".") {
            if (last) out.push_back("");
        } else if (parts[i] == "..") {
            // The first part is the empty text before the leading slash; keeping it makes "/../a"
            // come out as "/a".
            if (out.size() > 1) out.pop_back();
            // A closing ".." still names a folder, so "/a/b/.." becomes "/a/" with its slash.
            if (last) out.push_back("");
        } else {
            out.push_back(parts[i]);
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i) joined += '/';
        joined += out[i];
    }
    return joined;
}

}  // namespace

std::string UrlText::escape(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        // Unsigned, because isalnum must not get a negative value and the shifts below index kHex.
        // A space, 0x20, becomes "%20".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string UrlText::resolve(std::string_view base, std::string_view reference) {
    if (reference.empty() || hasScheme(reference) || !hasScheme(base)) return std::string(reference);
    // Split base into scheme://authority and path.
    const auto colon = base.find(':');
    std::size_t pathStart = colon + 1;
    if (base.substr(pathStart, 2) == "//") {
        // The search starts behind the two slashes, or they would be taken for the start of the
        // path.
        const auto slash = base.find('/', pathStart + 2);
        pathStart = slash == std::string_view::npos ? base.size() : slash;
    }
    const std::string_view origin = base.substr(0, pathStart);
    std::string_view basePath = base.substr(pathStart);
    // Cut before the last slash is looked for, since a slash inside the query would give the wrong
    // folder.
    if (auto cut = basePath.find_first_of("?#"); cut != std::string_view::npos)
        basePath = basePath.substr(0, cut);
    if (reference.substr(0, 2) == "//")
        return std::string(base.substr(0, colon + 1)) + std::string(reference);
    std::string path;
    if (reference.front() == '/') {
        path = std::string(reference);
    } else {
        const auto lastSlash = basePath.rfind('/');
        // The base's last segment gives way to the reference: "/docs/a.html" with "../b.png" makes
        // "/docs/../b.png", then "/b.png".
        path = lastSlash == std::string_view::npos ? "/" : std::string(basePath.substr(0, lastSlash + 1));
        path += reference;
    }
    std::string query;
    // Dots and slashes in the query are not path segments, so removeDots must not see them.
    if (auto cut = path.find_first_of("?#"); cut != std::string::npos) {
        query = path.substr(cut);
        path.resize(cut);
    }
    return std::string(origin) + removeDots(path) + query;
}

}  // namespace game
