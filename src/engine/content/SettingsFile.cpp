/*
 * Finds the bundled settings files and reads one whole as text, turning each failure into a short
 * reason without the file name, which the caller adds.
 */
#include "engine/content/SettingsFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/content/ContentPaths.h"

namespace engine {

std::filesystem::path bundledSettingsFile(std::string_view name) {
    return ContentPaths::bundled().root / "settings" / name;
}

std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string& why,
                                            std::uintmax_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    // A file of exactly maxBytes still passes. A failed size query is kept in ec and reported
    // after the read.
    if (!ec && size > maxBytes) {
        why = "the file is too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || ec) {
        why = "cannot read the file";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace engine
