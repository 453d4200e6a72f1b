// The shipped launch scene's orchestrator and ad mediation with test networks: the video rotation
// picks the network, and each network's way of counting a watched video reaches the caller.
#include <optional>

#include "orchestration/AdManager.h"
#include "platform/FakeAdNetwork.h"
#include "services/Ads.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/AdSceneFixture.h"

namespace {

using RewardsLaunchScene = testing_support::AdSceneFixture;

TEST_F(RewardsLaunchScene, Rotation2_4GoesPrimarySecondaryPrimaryAndEachNetworkCountsItsOwnWay) {
    loadScene("Launch");
    step();
    game::AdManager* manager = game::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->adsHandlerSettings.IsFBAdsOn = 1;
    manager->settings.RotationVideoAdsList = {2, 4};
    manager->SetInitialAdIndex(true);  // as after the remote read: starts the secondary network
    ASSERT_TRUE(secondary.initialized());

    struct Turn {
        platform::FakeAdNetwork* network;
        bool runsToTheEnd;
        bool watched;
    };
    const Turn turns[] = {
        {&primary, false, false},   // the primary network counts only a video that earned its reward
        {&secondary, false, true},  // the secondary network counts a video closed early too
        {&primary, true, true},
    };
    int n = 0;
    for (const Turn& turn : turns) {
        SCOPED_TRACE("video " + std::to_string(++n));
        manager->rewardedVideos().preload();
        step(3);
        std::optional<bool> watched;
        manager->ShowRewardVideoWithCallback([&watched](bool ok) { watched = ok; });
        platform::FakeAdNetwork* other = turn.network == &primary ? &secondary : &primary;
        ASSERT_NE(turn.network->shownAd(), 0u);
        EXPECT_EQ(other->shownAd(), 0u);
        step(2);
        if (turn.runsToTheEnd)
            turn.network->finishShown();
        else
            turn.network->closeShown();
        step(3);
        ASSERT_TRUE(watched.has_value());
        EXPECT_EQ(*watched, turn.watched);
        EXPECT_FALSE(manager->rewardedVideos().isOut());
    }
}

}  // namespace

namespace {

TEST_F(RewardsLaunchScene, GoToPushOpensThePushSceneWithTheOrchestratorKept) {
    game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
    loadScene("Launch");
    step();
    game::AdManager* manager = game::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->forwards().openPushScene();
    step(2);
    EXPECT_EQ(activeScene(), "PushController");
    EXPECT_EQ(game::AdManager::instance(), manager);
}

}  // namespace
