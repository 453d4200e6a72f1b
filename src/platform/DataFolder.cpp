#include "platform/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/LogText.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

fs::path homeFallback() {
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "pinfish";
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    return (ec ? fs::path(".") : temp) / "pinfish";
}

}  // namespace

fs::path DataFolder::resolve(const fs::path& overrideDir) {
    fs::path folder = overrideDir;
    if (folder.empty()) {
        // SDL_GetPrefPath needs no SDL_Init and creates the folder itself.
        if (char* pref = SDL_GetPrefPath("pinfish", "pinfish")) {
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
    return folder;
}

}  // namespace platform
