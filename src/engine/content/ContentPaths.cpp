#include "engine/content/ContentPaths.h"

#include <cstdlib>

namespace engine {

ContentPaths ContentPaths::bundled() {
    // An installed game, or a test with a damaged copy of the assets, names its folder here.
    if (const char* folder = std::getenv("PINFISH_ASSETS"); folder && *folder) return {folder};
#ifdef PINFISH_ASSET_DIR
    return {PINFISH_ASSET_DIR};
#else
    return {"assets"};
#endif
}

std::string ContentPaths::display(const std::filesystem::path& file) const {
    // Lexical: content files are named from the root, and this runs for every template instance
    // and level read (asking the file system made it a sizeable part of the start-up).
    auto base = root.lexically_normal().parent_path();
    auto rel = base.empty() ? file.lexically_normal() : file.lexically_normal().lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return file.generic_string();
    return rel.generic_string();
}

bool isSafeContentPath(std::string_view path) {
    if (path.empty() || path.size() > 512 || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (static_cast<unsigned char>(c) < 32) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
