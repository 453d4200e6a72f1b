// The shipped launch scene with the mediation on the orchestrator's object, driven through the
// orchestrator as the screens drive it.
#include <optional>

#include "orchestration/AdManager.h"
#include "orchestration/AllAdsHandler.h"
#include "orchestration/FacebookAdHandler.h"
#include "platform/FakeAdNetwork.h"
#include "services/Ads.h"
#include "support/AdSceneFixture.h"

namespace {

using Kind = platform::AdKind;

using LaunchSceneMediation = testing_support::AdSceneFixture;

// Follows one rewarded video from preload to answer, using only the orchestrator to start things
// and the fake primary network to play the ad. The order matters: the rotation is set first, the
// page action then requests the videos, and the steps let the load finish before the show.
TEST_F(LaunchSceneMediation, TheOrchestratorsRewardedVideoRunsThroughThePrimaryNetwork) {
    loadScene("Launch");
    step();
    game::AdManager* manager = game::AdManager::instance();
    game::AllAdsHandler* handler = game::AllAdsHandler::instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(game::FacebookAdHandler::instance(), nullptr);
    EXPECT_TRUE(primary.initialized());
    EXPECT_FALSE(secondary.initialized()) << "the shipped settings keep the secondary network off";

    manager->settings.RotationVideoAdsList = {2, 4};
    manager->RunActions(game::PageType::LvlSelection, 1, 0);  // preloads the rewarded videos
    step(3);
    ASSERT_TRUE(handler->primaryRewardedLoaded());
    // Empty until the callback runs, which tells a missing answer from a false one.
    std::optional<bool> watched;
    manager->ShowRewardVideoWithCallback([&watched](bool ok) { watched = ok; });
    ASSERT_NE(primary.shownAd(), 0u);
    step(2);
    // Ends the video as watched to the end; the steps after it let the answer reach the callback.
    primary.finishShown();
    step(2);
    ASSERT_TRUE(watched.has_value());
    EXPECT_TRUE(*watched);
}

}  // namespace
