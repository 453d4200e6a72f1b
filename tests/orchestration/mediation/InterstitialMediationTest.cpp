#include "state/LogText.h"
#include "support/LogLines.h"
#include "support/MediationTestSupport.h"

namespace mediation_test {
namespace {

using game::AdNetworkKind;

class InterstitialMediationTest : public MediationFixture {};

// A failed load on one network asks the other for exactly one load, and only when the rotation has
// the other network; a failure of that fallback asks for nothing more.
struct FallbackCase {
    const char* name;
    std::vector<int> rotation;
    AdNetworkKind first;
    int primaryLoads, secondaryLoads;
};

class InterstitialFallbackTest : public MediationFixture,
                                 public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(InterstitialFallbackTest, OneCrossNetworkLoadPerRequest) {
    const FallbackCase& c = GetParam();
    make(c.rotation);
    primary.setDefaultLoad(Kind::Interstitial, Outcome::fail("no fill"));
    secondary.setDefaultLoad(Kind::Interstitial, Outcome::fail("no fill"));
    orchestratorRequest(c.first);
    pump(8);
    EXPECT_EQ(primary.loadCount(Kind::Interstitial), c.primaryLoads);
    EXPECT_EQ(secondary.loadCount(Kind::Interstitial), c.secondaryLoads);
    EXPECT_EQ(handler->AdmobInterstitial, 0u);
    EXPECT_FALSE(fb->IsInterstitialLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, InterstitialFallbackTest,
    ::testing::Values(FallbackCase{"primary_2_4", {2, 4}, AdNetworkKind::Primary, 1, 1},
                      FallbackCase{"primary_2", {2}, AdNetworkKind::Primary, 1, 0},
                      FallbackCase{"primary_2_3_1", {2, 3, 1}, AdNetworkKind::Primary, 1, 0},
                      FallbackCase{"secondary_4_2", {4, 2}, AdNetworkKind::Secondary, 1, 1},
                      FallbackCase{"secondary_4", {4}, AdNetworkKind::Secondary, 0, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InterstitialMediationTest, NextOrchestratorRequestAllowsAnotherFallback) {
    make({2, 4});
    primary.setDefaultLoad(Kind::Interstitial, Outcome::fail("no fill"));
    secondary.setDefaultLoad(Kind::Interstitial, Outcome::fail("no fill"));
    orchestratorRequest(AdNetworkKind::Primary);
    pump(6);
    // A plain request (no orchestrator clear) keeps the flag: its failure asks nothing more.
    handler->RequestAdmobInterstitial();
    pump(6);
    EXPECT_EQ(primary.loadCount(Kind::Interstitial), 2);
    EXPECT_EQ(secondary.loadCount(Kind::Interstitial), 1);
    orchestratorRequest(AdNetworkKind::Primary);
    pump(6);
    EXPECT_EQ(primary.loadCount(Kind::Interstitial), 3);
    EXPECT_EQ(secondary.loadCount(Kind::Interstitial), 2);
}

TEST_F(InterstitialMediationTest, RequestKeepsALoadedInterstitial) {
    make({2});
    orchestratorRequest(AdNetworkKind::Primary);
    pump(2);
    const auto loaded = handler->AdmobInterstitial;
    ASSERT_TRUE(primary.isLoaded(loaded));
    orchestratorRequest(AdNetworkKind::Primary);
    pump(2);
    EXPECT_EQ(handler->AdmobInterstitial, loaded);
    EXPECT_EQ(primary.loadCount(Kind::Interstitial), 1);
}

// Show picks the primary one, else the secondary one, else nothing; each network's first show on
// a page sends its one-time event once.
TEST_F(InterstitialMediationTest, ShowFallsBackAcrossNetworksAndSendsOneTimeEvents) {
    make({2, 4});
    handler->showInterstitial(AdNetworkKind::Primary);  // nothing loaded anywhere
    EXPECT_TRUE(primary.shows().empty());
    EXPECT_TRUE(secondary.shows().empty());

    orchestratorRequest(AdNetworkKind::Secondary);
    pump(2);
    ASSERT_TRUE(fb->IsInterstitialLoaded);
    handler->showInterstitial(AdNetworkKind::Primary);  // primary has none: the secondary one shows
    ASSERT_EQ(secondary.shows().size(), 1u);
    EXPECT_FALSE(fb->IsInterstitialLoaded);
    EXPECT_TRUE(game::Prefs::hasKey("FB_Normal_LevelComplete"));
    secondary.closeShown();
    pump(2);
    EXPECT_EQ(fb->interstitialAd, 0u);

    orchestratorRequest(AdNetworkKind::Primary);
    pump(2);
    handler->showInterstitial(AdNetworkKind::Secondary);  // secondary has none: the primary one shows
    ASSERT_EQ(primary.shows().size(), 1u);
    EXPECT_TRUE(game::Prefs::hasKey("Admob_Normal_LevelComplete"));
    EXPECT_FALSE(game::Prefs::hasKey("Admob_Normal_Menu"));
    primary.closeShown();
    pump(2);
    EXPECT_EQ(handler->AdmobInterstitial, 0u);  // forgotten on close
}

TEST_F(InterstitialMediationTest, SecondaryNetworkOffShowsNothingOfIt) {
    make({2, 4}, /*fbOn=*/false);
    EXPECT_FALSE(secondary.initialized());
    orchestratorRequest(AdNetworkKind::Secondary);
    pump(3);
    EXPECT_FALSE(fb->IsInterstitialLoaded);
    handler->showInterstitial(AdNetworkKind::Secondary);
    EXPECT_TRUE(secondary.shows().empty());
}

TEST_F(InterstitialMediationTest, DestroyingTheSecondaryAdapterDisposesItsAdsAndSaysSo) {
    make({4});
    orchestratorRequest(AdNetworkKind::Secondary);
    pump(2);
    const auto ad = fb->interstitialAd;
    ASSERT_TRUE(secondary.isLoaded(ad));
    testing_support::LogLines log;
    world().destroy(fb);
    pump();
    EXPECT_FALSE(secondary.isLoaded(ad));
    EXPECT_TRUE(log.has(game::LogText::facebookAdHandlerDestroyed));
    EXPECT_EQ(game::FacebookAdHandler::instance(), nullptr);
}

}  // namespace
}  // namespace mediation_test

namespace mediation_test {
namespace {

// The remote reader can replace the secondary placements after the start; loads use the current ones.
TEST_F(InterstitialMediationTest, SecondaryLoadsUseThePlacementsTheRemoteSettingsHoldNow) {
    make({4}, true, {4});
    manager->adsHandlerSettings.FBInterstitialID = "111111111111111_222222222222222";
    manager->adsHandlerSettings.FBRewardedID = "333333333333333_444444444444444";
    orchestratorRequest(game::AdNetworkKind::Secondary);
    handler->requestRewardVideo();
    EXPECT_EQ(secondary.unitOf(fb->interstitialAd), "111111111111111_222222222222222");
    EXPECT_EQ(secondary.unitOf(fb->rewardedVideoAd), "333333333333333_444444444444444");
    EXPECT_EQ(primary.unitOf(handler->AdmobRewardBasedVideo), "unit-rewarded");
}

}  // namespace
}  // namespace mediation_test
