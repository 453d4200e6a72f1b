#include "platform/desktop/DesktopLinkOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace platform {

bool DesktopLinkOpener::open(const std::string& url) {
    if (!isWebLink(url)) {
        engine::logWarning("link refused (only http and https links open): ", url);
        return false;
    }
    engine::logInfo("open link ", url);
    if (!launch_) return true;

    // Fork twice so the browser's launcher is reparented and never left as a zombie of the game.
    const pid_t child = fork();
    if (child < 0) {
        engine::logError("cannot open link ", url, ": fork failed");
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            execvp("xdg-open", argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

}  // namespace platform
