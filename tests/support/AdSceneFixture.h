#pragma once
#include "GameSceneFixture.h"
#include "Services.h"
#include "platform/FakeAdNetwork.h"

namespace testing_support {

// The real scenes headless, with scripted fakes as the primary and secondary ad networks.
class AdSceneFixture : public GameSceneFixture {
  protected:
    platform::FakeAdNetwork primary{"primary"};
    platform::FakeAdNetwork secondary{"secondary"};

  private:
    app::InstalledServices ads_{[this](app::Services& s) {
        s.primaryAds = &primary;
        s.secondaryAds = &secondary;
    }};
};

}  // namespace testing_support
