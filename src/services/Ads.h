#pragma once

namespace platform {
class AdNetwork;
}  // namespace platform

namespace app {
class InstalledServices;
}  // namespace app

namespace game {

// The game's way to the two ad networks: the primary one (code 2 in the rotation lists) and the
// secondary one (code 4), as app::InstalledServices put them in place (the desktop's test networks,
// or a test's fakes). Their notifications arrive from poll(), which the app calls once per frame with
// the unscaled clock, so game code only starts loads and shows and handles the notifications.
class Ads {
  public:
    // Null when not there.
    static platform::AdNetwork* primary();
    static platform::AdNetwork* secondary();

    // Advances both networks to `unscaledSeconds` and delivers their due notifications, the
    // primary's first.
    static void poll(double unscaledSeconds);

  private:
    friend class app::InstalledServices;
    static void setPrimary(platform::AdNetwork* network);
    static void setSecondary(platform::AdNetwork* network);
};

}  // namespace game
