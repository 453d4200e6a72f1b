#pragma once
#include <cstddef>

#include "AppOptions.h"
#include "Session.h"

namespace app {

// The game binary's frame loop: runs a Session until the game quits or the frame or second limit
// is reached, with wall-clock frames in a window and fixed 1/60 s frames headless, and takes the
// screenshots the command line asks for.
class App {
  public:
    explicit App(AppOptions options);

    // Process exit code.
    int run();

  private:
    bool screenshotDue() const;
    void takeDueScreenshots();
    bool limitReached() const;
    double unscaledTime() const;

    AppOptions options_;
    Session session_;
    std::size_t nextScreenshot_ = 0;
    bool failed_ = false;
};

}  // namespace app
