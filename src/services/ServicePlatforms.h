#pragma once

namespace platform {
class GameServices;
class LocalNotifications;
class PhoneBridge;
}  // namespace platform

namespace game {

// The platform services the game's handlers use: the game-services client, the local-notification
// service and the phone bridge. The app sets them once (tests set fakes); until then each is null
// and the handlers log that the service is missing and carry on.
class ServicePlatforms {
  public:
    static void setGameServices(platform::GameServices* services);
    static void setNotifications(platform::LocalNotifications* notifications);
    static void setBridge(platform::PhoneBridge* bridge);

    static platform::GameServices* gameServices();
    static platform::LocalNotifications* notifications();
    static platform::PhoneBridge* bridge();
};

}  // namespace game
