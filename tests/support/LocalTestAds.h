#pragma once
#include <memory>

#include "Services.h"
#include "platform/desktop/LocalTestAdNetwork.h"

namespace engine {
class World;
}
namespace game {
class TestAdOverlay;
}
namespace platform {
class NetworkReachability;
}

namespace testing_support {

// The desktop's two local test ad networks as the game's primary and secondary networks for as
// long as it lives, drawing their ads through a test ad overlay made in the world. With a
// reachability they load only while it is reachable.
struct LocalTestAds {
    LocalTestAds(engine::World& world, const platform::LocalTestAdNetworkSettings& settings,
                 const platform::NetworkReachability* network = nullptr);
    LocalTestAds(const LocalTestAds&) = delete;
    LocalTestAds& operator=(const LocalTestAds&) = delete;

    std::unique_ptr<platform::LocalTestAdNetwork> primary, secondary;
    game::TestAdOverlay* overlay = nullptr;

  private:
    app::InstalledServices services_;
};

}  // namespace testing_support
