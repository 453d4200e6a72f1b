// The fake network that other tests script: outcomes in order per kind, delays in polls, and the
// ways a test ends a shown ad.
#include <gtest/gtest.h>

#include "platform/FakeAdNetwork.h"
#include "support/AdTestSupport.h"
#include "support/LogLines.h"

namespace {

using Lines = std::vector<std::string>;
using platform::AdKind;
using platform::FakeAdNetwork;
using Outcome = FakeAdNetwork::LoadOutcome;

// The network is declared last and so destroyed first, while the log that its ads' handlers write
// to still exists.
class FakeAds : public ::testing::Test {
  protected:
    FakeAds() { net.initialize("app"); }
    testing_support::LogLines quiet;
    adtest::EventLog log;
    FakeAdNetwork net{"primary"};
};

TEST_F(FakeAds, LoadsEndAsScriptedPerKindThenByTheDefault) {
    // Interstitial loads use up this list in order, first a failure, then a delayed fill. Rewarded
    // videos have no list, so their first load already takes the default set below.
    net.scriptLoads(AdKind::Interstitial, {Outcome::fail("timeout"), Outcome::fill(2)});
    net.setDefaultLoad(AdKind::RewardedVideo, Outcome::fail("no fill"));
    const auto i = net.createInterstitial("u", log.interstitial("i"));
    const auto v = net.createRewardedVideo("u", log.rewarded("v"));
    net.load(i);
    net.load(v);
    EXPECT_TRUE(log.lines.empty());
    net.poll(0);
    EXPECT_EQ(log.take(), (Lines{"i:failed timeout", "v:failed no fill"}));
    net.load(i);  // filled after two more polls
    net.poll(0);
    net.poll(0);
    EXPECT_TRUE(log.lines.empty());
    // A fill delayed by 2 lets two polls pass and arrives on the third.
    net.poll(0);
    EXPECT_EQ(log.take(), Lines{"i:loaded"});
    EXPECT_EQ(net.loadCount(AdKind::Interstitial), 2);
    EXPECT_EQ(net.loadCount(AdKind::RewardedVideo), 1);
    // Requests of both kinds share one list in call order, and the failed first load of the
    // interstitial counts as well.
    EXPECT_EQ(net.loadRequests(), (std::vector<platform::AdNetwork::AdId>{i, v, i}));
}

TEST_F(FakeAds, AShownAdEndsHowTheTestSays) {
    net.setReward({"coins", 5});
    net.setValidation(true);
    const auto v = net.createRewardedVideo("u", log.rewarded("v"));
    // One ad goes through three endings, loaded anew each time because a show uses up the load.
    for (int round = 0; round < 3; ++round) {
        net.load(v);
        net.poll(0);
        ASSERT_TRUE(net.show(v));
        EXPECT_EQ(net.shownAd(), v);
        // Drops the "loaded" line, so the comparison below sees just this show.
        log.take();
        if (round == 0) {
            EXPECT_TRUE(net.finishShown());
        }
        if (round == 1) {
            // Leaving the app does not end the ad; it still has to be closed.
            EXPECT_TRUE(net.leaveApp());
            EXPECT_TRUE(net.closeShown());
        }
        if (round == 2) {
            // Destroying the ad also discards its opening and started events, which were waiting
            // for the next poll. That is why the third expected list is empty.
            net.destroy(v);
            EXPECT_FALSE(net.isShowing());
            EXPECT_FALSE(net.closeShown()) << "a destroyed ad is off the screen";
        }
        net.poll(0);
        const Lines expected[] = {{"v:opening", "v:started", "v:rewarded coins 5", "v:validated", "v:closed"},
                                  {"v:opening", "v:started", "v:leaving", "v:closed"},
                                  {}};
        EXPECT_EQ(log.take(), expected[round]) << "round " << round;
    }
    // The record of shows keeps all three, even the one whose ad was destroyed.
    EXPECT_EQ(net.shows().size(), 3u);
    EXPECT_FALSE(net.finishShown()) << "nothing on screen";
}

// A refusal costs nothing: no event arrives, and the same load can be shown once refusals are
// lifted.
TEST_F(FakeAds, ARefusedShowLeavesTheAdLoaded) {
    const auto i = net.createInterstitial("u", log.interstitial("i"));
    net.load(i);
    net.poll(0);
    net.refuseShows(true);
    EXPECT_FALSE(net.show(i));
    EXPECT_TRUE(net.isLoaded(i));
    net.poll(0);
    EXPECT_EQ(log.take(), Lines{"i:loaded"});
    net.refuseShows(false);
    EXPECT_TRUE(net.show(i));
}

}  // namespace
