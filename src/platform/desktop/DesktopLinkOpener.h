#pragma once
#include <string>

#include "platform/LinkOpener.h"

namespace platform {

// Hands web links to the desktop's browser through SDL_OpenURL (xdg-open started directly, no
// shell, detached), so the game never waits for it. With launching off (headless runs, CI) it only
// logs the link.
class DesktopLinkOpener : public LinkOpener {
  public:
    explicit DesktopLinkOpener(bool launch) : launch_(launch) {}

    bool open(const std::string& url) override;

  private:
    bool launch_;
};

}  // namespace platform
