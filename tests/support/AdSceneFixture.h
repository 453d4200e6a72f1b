#pragma once
#include "platform/FakeAdNetwork.h"
#include "services/Ads.h"
#include "support/GameSceneFixture.h"

namespace testing_support {

// The real scenes headless, with scripted fakes as the primary and secondary ad networks.
class AdSceneFixture : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        game::Ads::setPrimary(&primary);
        game::Ads::setSecondary(&secondary);
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        game::Ads::setPrimary(nullptr);
        game::Ads::setSecondary(nullptr);
    }
    platform::FakeAdNetwork primary{"primary"};
    platform::FakeAdNetwork secondary{"secondary"};
};

}  // namespace testing_support
