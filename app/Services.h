#pragma once
#include <cstdint>
#include <functional>

#include "orchestration/RemoteServices.h"

namespace platform {
class AdNetwork;
class Analytics;
class GameServices;
class HttpClient;
class KeyValueStore;
class LinkOpener;
class LocalNotifications;
class NetworkReachability;
class PhoneBridge;
class Vibrator;
}  // namespace platform

namespace app {

// Everything outside the game that its code reaches, as one set. Each layer reads its part through
// its own accessor (Prefs::store, Vibration::vibrator, Links::opener, Network, Ads,
// ServicePlatforms, RemoteServices::get); a service left null is not there, and its callers skip
// the step as each accessor says (saved keys go to a memory store instead). A service added here
// is added to the member list and the install step of Services.cpp too.
struct Services {
    platform::KeyValueStore* store = nullptr;
    platform::Vibrator* vibrator = nullptr;
    platform::LinkOpener* linkOpener = nullptr;
    platform::HttpClient* http = nullptr;
    platform::NetworkReachability* reachability = nullptr;
    platform::Analytics* analytics = nullptr;
    platform::AdNetwork* primaryAds = nullptr;
    platform::AdNetwork* secondaryAds = nullptr;
    platform::GameServices* gameServices = nullptr;
    platform::LocalNotifications* notifications = nullptr;
    platform::PhoneBridge* bridge = nullptr;
    // The remote documents' own client, reachability, data folder and settings; what it leaves
    // empty falls back as RemoteServices says.
    game::RemoteServices remote{};

    // The set in place now (every service null while no InstalledServices lives).
    static const Services& installed();
};

// Puts a set of services in place for as long as it lives. Guards stack: a fixture's set, and
// over it a test's with one service changed. The set in place is always what the living guards
// give, each applied over the ones started before it, so one that ends (in whatever order) takes
// only its own part away.
//
//   app::InstalledServices services{{.store = &store, .vibrator = &vibrator}};
class InstalledServices {
  public:
    // Exactly this set, over whatever was there: what it leaves null is not there.
    explicit InstalledServices(const Services& services);
    // The set below changed by `change`: `[&](app::Services& s) { s.bridge = &bridge; }`. This
    // guard's part is what `change` made other than it was.
    explicit InstalledServices(const std::function<void(Services&)>& change);
    ~InstalledServices();
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;

  private:
    struct Part {
        Services services;
        std::uint32_t changed;
    };
    explicit InstalledServices(Part part);
    static Part changedBelow(const std::function<void(Services&)>& change);
    // What the living guards give, given to every layer.
    static void installLiving();
    // The one place the layers' statics are set.
    static void install(const Services& services);

    Services services_;
    // One bit per service of the set: the ones this guard gives.
    std::uint32_t changed_;
    InstalledServices* below_;
    InstalledServices* above_ = nullptr;
};

}  // namespace app
