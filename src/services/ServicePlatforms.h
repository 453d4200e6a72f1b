#pragma once

namespace platform {
class GameServices;
class LocalNotifications;
class PhoneBridge;
}  // namespace platform

namespace app {
class InstalledServices;
}  // namespace app

namespace game {

// The platform services the game's handlers use: the game-services client, the local-notification
// service and the phone bridge, as app::InstalledServices put them in place. One that is not there
// is null, and the handlers log that the service is missing and carry on.
class ServicePlatforms {
  public:
    static platform::GameServices* gameServices();
    static platform::LocalNotifications* notifications();
    static platform::PhoneBridge* bridge();

  private:
    friend class app::InstalledServices;
    static void setGameServices(platform::GameServices* services);
    static void setNotifications(platform::LocalNotifications* notifications);
    static void setBridge(platform::PhoneBridge* bridge);
};

}  // namespace game
