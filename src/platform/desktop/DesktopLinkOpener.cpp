#include "platform/desktop/DesktopLinkOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform {

bool DesktopLinkOpener::open(const std::string& url) {
    if (!isWebLink(url)) {
        engine::logWarning("link refused (only http and https links open): ", url);
        return false;
    }
    engine::logInfo("open link ", url);
    if (!launch_) return true;

    // SDL hands the link to the desktop's opener (xdg-open) as a detached process, with no shell,
    // so the game never waits for the browser.
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::logError("cannot open link ", url, ": ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
