#include "state/LogText.h"
#include "support/LogLines.h"
#include "support/MediationTestSupport.h"

namespace mediation_test {
namespace {

class RewardedVideoMediationTest : public MediationFixture {};

// How the player leaves a primary video decides what the caller hears.
TEST_F(RewardedVideoMediationTest, PrimaryVideoCountsOnlyWhenItRanToTheEnd) {
    struct Case {
        const char* name;
        bool runToEnd;
    };
    testing_support::LogLines log;
    for (const Case c : {Case{"closed early", false}, Case{"ran to the end", true}}) {
        SCOPED_TRACE(c.name);
        if (!handler) make({2}, true, {2});
        handler->requestRewardVideo();
        pump(2);
        ASSERT_TRUE(handler->primaryRewardedLoaded());
        std::optional<bool> result;
        showVideo(result);
        ASSERT_NE(primary.shownAd(), 0u);
        EXPECT_TRUE(handler->IsRewardVideoRequested);
        pump(2);  // opening, started
        c.runToEnd ? primary.finishShown() : primary.closeShown();
        pump(2);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.runToEnd);
        EXPECT_FALSE(handler->IsRewardVideoRequested);
        EXPECT_TRUE(handler->IsRequestedAdmobRewardBasedVideo);  // the close asked for the next one
    }
    EXPECT_TRUE(game::Prefs::hasKey("Admob_Reward"));
    EXPECT_EQ(log.count(game::LogText::passEvent + std::string("Admob_Reward")), 1)
        << "sent once for both videos";
}

TEST_F(RewardedVideoMediationTest, ShowWhileAVideoIsOnScreenIsIgnored) {
    make({2}, true, {2, 4});
    handler->requestRewardVideo();
    pump(2);
    ASSERT_TRUE(handler->primaryRewardedLoaded());
    ASSERT_TRUE(fb->IsRewardLoaded);
    std::optional<bool> first, second;
    showVideo(first);
    showVideo(second);  // the secondary video is loaded too, yet nothing more starts
    handler->ShowAdmobRewardBasedVideo();
    fb->ShowFBRewardBasedVideo();
    EXPECT_EQ(primary.shows().size(), 1u);
    EXPECT_TRUE(secondary.shows().empty());
    pump(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(*second);
    EXPECT_FALSE(first.has_value());  // still on screen
    primary.finishShown();
    pump(2);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(*first);
}

// Between a primary video's reward and its close a new show must not take the first caller's answer.
TEST_F(RewardedVideoMediationTest, ShowBetweenRewardAndCloseDoesNotStealTheAnswer) {
    make({2}, true, {2});
    handler->requestRewardVideo();
    pump(2);
    std::optional<bool> first, second;
    showVideo(first);
    pump(2);
    primary.setReward({"coins", 1});
    // The fake delivers reward and close on the same poll; run the reward alone first.
    handler->IsRewardVideoRequested = false;  // what the reward notification leaves behind
    showVideo(second);
    pump(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(*second);
    primary.finishShown();
    pump(2);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(*first);
}

TEST_F(RewardedVideoMediationTest, FailedPrimaryLoadIsRetriedOnceUntilTheNextClose) {
    make({2}, true, {2});
    primary.scriptLoads(Kind::RewardedVideo, {Outcome::fail("no fill"), Outcome::fail("no fill")});
    handler->requestRewardVideo();
    pump(6);
    EXPECT_EQ(primary.loadCount(Kind::RewardedVideo), 2);  // the request and one retry
    EXPECT_FALSE(handler->IsRequestedAdmobRewardBasedVideo);
    pump(10);
    EXPECT_EQ(primary.loadCount(Kind::RewardedVideo), 2) << "one retry, then the network is left alone";

    handler->requestRewardVideo();  // the next preload fills (the script is used up)
    pump(2);
    ASSERT_TRUE(handler->primaryRewardedLoaded());
    std::optional<bool> result;
    showVideo(result);
    pump(2);
    primary.scriptLoads(Kind::RewardedVideo, {Outcome::fail("no fill"), Outcome::fail("no fill")});
    primary.closeShown();
    // The close gives the retry back: its own request fails, is retried once, then rests.
    pump(9);
    EXPECT_EQ(primary.loadCount(Kind::RewardedVideo), 5);
    pump(10);
    EXPECT_EQ(primary.loadCount(Kind::RewardedVideo), 5);
}

TEST_F(RewardedVideoMediationTest, SecondaryVideoStandsInAndAlwaysCountsAsWatched) {
    make({2, 4}, true, {2, 4});
    primary.setDefaultLoad(Kind::RewardedVideo, Outcome::fail("no fill"));
    handler->requestRewardVideo();
    pump(6);
    ASSERT_FALSE(handler->primaryRewardedLoaded());
    ASSERT_TRUE(fb->IsRewardLoaded);
    std::optional<bool> result;
    showVideo(result);
    ASSERT_EQ(secondary.shows().size(), 1u);
    EXPECT_TRUE(handler->IsRewardVideoRequested);
    EXPECT_FALSE(fb->IsRewardLoaded);
    EXPECT_TRUE(game::Prefs::hasKey("FB_Reward"));
    // A preload while it is on screen must not throw it away.
    handler->requestRewardVideo();
    pump(2);
    EXPECT_EQ(secondary.loadCount(Kind::RewardedVideo), 1);
    secondary.closeShown();  // closed early: still watched
    pump(2);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_FALSE(handler->IsRewardVideoRequested);
    EXPECT_EQ(fb->rewardedVideoAd, 0u);
    EXPECT_EQ(secondary.loadCount(Kind::RewardedVideo), 1);  // no reload on close
}

TEST_F(RewardedVideoMediationTest, NothingReadySaysSoAndAnswersNotWatchedLater) {
    make({2}, false, {2});
    primary.setDefaultLoad(Kind::RewardedVideo, Outcome::fail("no fill"));
    handler->requestRewardVideo();
    pump(6);
    std::optional<bool> result;
    showVideo(result);
    EXPECT_FALSE(result.has_value());  // never inside the call
    EXPECT_EQ(bridge.count("ShowToastMessage(--------- Video not ready to display)"), 1);
    pump(2);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_FALSE(handler->IsRewardVideoRequested);

    fb->ShowFBRewardBasedVideo();  // the secondary show falls back to the primary: nothing there
    EXPECT_EQ(bridge.count("ShowToastMessage(Video not ready to display)"), 1);
}

}  // namespace
}  // namespace mediation_test

namespace mediation_test {
namespace {

// The orchestrator's video turn picks the network to start on; the other one stands in.
TEST_F(RewardedVideoMediationTest, VideoTurnStartsOnItsNetworkAndFallsBackToTheOther) {
    make({2}, true, {2, 4});
    handler->requestRewardVideo();
    pump(2);
    ASSERT_TRUE(handler->primaryRewardedLoaded());
    ASSERT_TRUE(fb->IsRewardLoaded);
    std::vector<std::string> order;
    std::optional<bool> result;
    for (auto network : {game::AdNetworkKind::Secondary, game::AdNetworkKind::Secondary}) {
        handler->showRewardVideoOn(network, [&result](bool ok) { result = ok; });
        if (secondary.shownAd()) {
            order.push_back("secondary");
            secondary.finishShown();
        }
        if (primary.shownAd()) {
            order.push_back("primary");
            primary.finishShown();
        }
        pump(3);
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(*result);
        result.reset();
    }
    // The secondary video is not reloaded on close: the second secondary turn gets the primary one.
    EXPECT_EQ(order, (std::vector<std::string>{"secondary", "primary"}));
}

}  // namespace
}  // namespace mediation_test
