#pragma once
#include "support/EngineFixture.h"
#include "support/LaunchStatics.h"

namespace loading_test {

// Code-built objects on a bare engine, statics as at launch.
class LoadingUnitFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override { testing_support::resetLaunchStatics(); }
    void TearDown() override {
        EngineFixture::TearDown();
        testing_support::resetLaunchStatics();
    }
};

}  // namespace loading_test
