#pragma once
#include <string>

namespace platform {
class LinkOpener;
}

namespace game {

// The game's way to open links (store pages, policy, more games). The app sets the platform's
// opener once; until then links are refused with a log line.
class Links {
  public:
    static void setOpener(platform::LinkOpener* opener);
    static platform::LinkOpener* opener();

    // False when there is no opener or it refused the link.
    static bool open(const std::string& url);
};

}  // namespace game
