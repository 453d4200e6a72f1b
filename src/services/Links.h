#pragma once
#include <string>

namespace platform {
class LinkOpener;
}

namespace app {
class InstalledServices;
}  // namespace app

namespace game {

// The game's way to open links (store pages, policy, more games), through the opener
// app::InstalledServices put in place; without one links are refused with a log line.
class Links {
  public:
    static platform::LinkOpener* opener();

    // False when there is no opener or it refused the link.
    static bool open(const std::string& url);

  private:
    friend class app::InstalledServices;
    static void setOpener(platform::LinkOpener* opener);
};

}  // namespace game
