#pragma once

namespace platform {
class AdNetwork;
}  // namespace platform

namespace game {

// The game's way to the two ad networks: the primary one (code 2 in the rotation lists) and the
// secondary one (code 4). The app sets them once at start (and clears them before destroying them);
// tests set fakes. Their notifications arrive from poll(), which the app calls once per frame with
// the unscaled clock, so game code only starts loads and shows and handles the notifications.
class Ads {
  public:
    static void setPrimary(platform::AdNetwork* network);
    static void setSecondary(platform::AdNetwork* network);

    // Null until set.
    static platform::AdNetwork* primary();
    static platform::AdNetwork* secondary();

    // Advances both networks to `unscaledSeconds` and delivers their due notifications, the
    // primary's first.
    static void poll(double unscaledSeconds);
};

}  // namespace game
