/*
 * Keeps the living guards as a linked list and works out from it which services are in place.
 * Whenever a guard starts or ends, the whole set is rebuilt from nothing, oldest guard first, and
 * handed to each layer's static setter. Each guard carries a bit mask of the services it gives, so
 * a newer guard covers only those of an older one.
 */
#include "Services.h"

#include <tuple>
#include <vector>

#include "feedback/Vibration.h"
#include "services/Ads.h"
#include "services/Links.h"
#include "services/Network.h"
#include "services/ServicePlatforms.h"
#include "state/Prefs.h"

namespace app {

namespace {

Services& current() {
    static Services services;
    return services;
}

InstalledServices* top = nullptr;

// Every service of the set, as members, so that one guard's part can be told from the others'.
constexpr auto kMembers = std::make_tuple(
    &Services::store, &Services::vibrator, &Services::linkOpener, &Services::http, &Services::reachability,
    &Services::analytics, &Services::primaryAds, &Services::secondaryAds, &Services::gameServices,
    &Services::notifications, &Services::bridge, &Services::remote);
constexpr std::size_t kServiceCount = std::tuple_size_v<decltype(kMembers)>;
// Twelve members give 0xFFF. The mask has 32 bits, and the shift needs a count below that.
constexpr std::uint32_t kAll = (1u << kServiceCount) - 1;

template <class F>
void forEachMember(F&& f) {
    std::apply(
        [&](auto... members) {
            // The fold runs left to right, so bits follow the order of kMembers: store is 1,
            // vibrator 2, linkOpener 4.
            std::uint32_t bit = 1;
            ((f(members, bit), bit <<= 1), ...);
        },
        kMembers);
}

// The services `after` gives other than `before`.
std::uint32_t differences(const Services& before, const Services& after) {
    std::uint32_t changed = 0;
    forEachMember([&](auto member, std::uint32_t bit) {
        if (!(before.*member == after.*member)) changed |= bit;
    });
    return changed;
}

}  // namespace

const Services& Services::installed() {
    return current();
}

// With every bit set, the null members count too and hide the services of older guards.
InstalledServices::InstalledServices(const Services& services) : InstalledServices(Part{services, kAll}) {}

InstalledServices::InstalledServices(const std::function<void(Services&)>& change)
    : InstalledServices(changedBelow(change)) {}

InstalledServices::Part InstalledServices::changedBelow(const std::function<void(Services&)>& change) {
    Services services = current();
    // An empty function leaves the copy as it was, so the mask is 0 and the guard gives nothing.
    // Setting a service to the value it already has leaves its bit clear as well.
    if (change) change(services);
    return {services, differences(current(), services)};
}

InstalledServices::InstalledServices(Part part)
    : services_(std::move(part.services)), changed_(part.changed), below_(top) {
    if (below_) below_->above_ = this;
    top = this;
    installLiving();
}

// Guards may end in any order, so this one is unlinked from wherever it stands; top moves only
// when it was the newest.
InstalledServices::~InstalledServices() {
    if (above_)
        above_->below_ = below_;
    else
        top = below_;
    if (below_) below_->above_ = above_;
    installLiving();
}

void InstalledServices::installLiving() {
    std::vector<const InstalledServices*> living;
    for (const InstalledServices* guard = top; guard; guard = guard->below_) living.push_back(guard);
    // Starts with all services null, so when the last guard ends the layers are given nulls rather
    // than stale pointers.
    Services services;
    for (auto it = living.rbegin(); it != living.rend(); ++it)
        forEachMember([&](auto member, std::uint32_t bit) {
            // Say a fixture gives all services and a test over it only bridge, bit 1024. If the
            // fixture ends first, bridge stays and the rest become null.
            if ((*it)->changed_ & bit) services.*member = (*it)->services_.*member;
        });
    install(services);
}

// The one place the layers' statics are set.
void InstalledServices::install(const Services& services) {
    current() = services;
    game::Prefs::setStore(services.store);
    game::Vibration::setVibrator(services.vibrator);
    game::Links::setOpener(services.linkOpener);
    game::Network::setHttp(services.http);
    game::Network::setReachability(services.reachability);
    game::Network::setAnalytics(services.analytics);
    game::Ads::setPrimary(services.primaryAds);
    game::Ads::setSecondary(services.secondaryAds);
    game::ServicePlatforms::setGameServices(services.gameServices);
    game::ServicePlatforms::setNotifications(services.notifications);
    game::ServicePlatforms::setBridge(services.bridge);
    game::RemoteServices::set(services.remote);
}

}  // namespace app
