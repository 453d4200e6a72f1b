#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Reads and parses a JSON content file. Throws ContentException naming `displayName` for a file
// that is missing, unreadable, too large or malformed (with line and column).
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName);

// The same for text already in memory.
nlohmann::json parseJsonText(const std::string& text, const std::string& displayName);

}  // namespace engine
