#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Moves a damaged store and its journal files out of the way, keeping them for inspection. A stale
// write-ahead log must not stay beside the fresh file, or SQLite would replay it into the new store.
bool moveAside(const std::filesystem::path& file, std::filesystem::path& target, std::string& error);

}  // namespace platform
