#pragma once
#include <filesystem>

namespace platform {

// Where saves, caches and logs live.
class DataFolder {
  public:
    // The explicit folder (--data-dir), created when missing; when empty, SDL's per-user folder for
    // the game (~/.local/share/pinfish on Linux), else ~/.local/share/pinfish, where a save of an
    // earlier build in pinfish/pinfish is moved up once. Creation failures are logged: the caller then finds
    // the folder unusable and keeps its data in memory.
    static std::filesystem::path resolve(const std::filesystem::path& overrideDir = {});
};

}  // namespace platform
