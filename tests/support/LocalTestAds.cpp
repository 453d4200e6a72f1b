/*
 * Creates two ad networks and an overlay, offers the networks as the game's ad services and makes
 * the overlay present for both.
 */
#include "LocalTestAds.h"

#include "services/TestAdOverlay.h"

namespace testing_support {

// Since services_ is declared last, the networks exist before its callback can run and outlive it
// on destruction.
LocalTestAds::LocalTestAds(engine::World& world, const platform::LocalTestAdNetworkSettings& settings,
                           const platform::NetworkReachability* network)
    : primary(std::make_unique<platform::LocalTestAdNetwork>("primary", settings, 7)),
      secondary(std::make_unique<platform::LocalTestAdNetwork>("secondary", settings, 7)),
      overlay(game::TestAdOverlay::create(world)),
      services_([this](app::Services& s) {
          s.primaryAds = primary.get();
          s.secondaryAds = secondary.get();
      }) {
    for (platform::LocalTestAdNetwork* ads : {primary.get(), secondary.get()}) {
        if (network) ads->setReachability(network);
        ads->setPresenter(overlay);
    }
}

}  // namespace testing_support
