#include "platform/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/LogText.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

fs::path homeFallback() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; otherwise the path would become relative to the working
    // directory.
    if (home && *home) return fs::path(home) / ".local" / "share" / "pinfish";
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    return (ec ? fs::path(".") : temp) / "pinfish";
}

// Earlier builds asked SDL for an organisation folder too and saved in pinfish/pinfish. A save
// found there, with none in the one folder, moves up once, with everything beside it.
void moveEarlierSaveUp(const fs::path& folder) {
    const fs::path earlier = folder / "pinfish";
    std::error_code ec;
    if (!fs::is_regular_file(earlier / "prefs.sqlite", ec) || fs::exists(folder / "prefs.sqlite", ec)) return;
    int moved = 0, left = 0;
    for (const auto& entry : fs::directory_iterator(earlier, ec)) {
        const fs::path target = folder / entry.path().filename();
        std::error_code one;
        if (fs::exists(fs::symlink_status(target, one))) {
            ++left;
            continue;
        }
        fs::rename(entry.path(), target, one);
        one ? ++left : ++moved;
    }
    if (left == 0) fs::remove(earlier, ec);
    engine::logInfo("moved the saved game from ", earlier.string(), " to ", folder.string(), " (", moved,
                    " files", left ? ", " + std::to_string(left) + " left where they were" : std::string(),
                    ")");
}

}  // namespace

fs::path DataFolder::resolve(const fs::path& overrideDir) {
    fs::path folder = overrideDir;
    if (folder.empty()) {
        // SDL_GetPrefPath needs no SDL_Init and creates the folder itself.
        // No organisation folder: the game's own folder, ~/.local/share/pinfish on Linux.
        if (char* pref = SDL_GetPrefPath("", "pinfish")) {
            folder = pref;
            SDL_free(pref);
        } else {
            engine::logWarning("No per-user data folder from SDL (", SDL_GetError(),
                               "); using a home folder");
            folder = homeFallback();
        }
    }
    // SDL answers with a trailing separator.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) {
        folder = folder.parent_path();
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) engine::logError(LogText::cannotCreateDataFolder, folder.string(), ": ", ec.message());
    if (overrideDir.empty() && !ec) moveEarlierSaveUp(folder);
    return folder;
}

}  // namespace platform
