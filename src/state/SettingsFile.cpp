/*
 * Reads a whole settings file from the bundled content into a string.
 */
#include "state/SettingsFile.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentPaths.h"

namespace game {

std::optional<std::string> readSettingsText(const std::string& name, std::string& path) {
    const auto file = engine::ContentPaths::bundled().root / "settings" / name;
    // Set before the file is opened, so a caller can name it when opening fails.
    path = file.string();
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace game
