// Rewarded videos by the video rotation, their outcome (the waiting continuation or the default
// dispatch) and the coin payments that follow.
#include "orchestration/IAPCallbacksHandler.h"
#include "support/AdManagerTestSupport.h"
#include "wallet/StoreManager.h"

namespace {

using adm_test::AdManagerFixture;
using game::AdManager;
using RewardType = game::RewardType;
using RewardDescType = game::RewardDescType;

// Follows a rewarded video from the request to the payment. The video rotation picks a network,
// and the mediation fake holds the video's answer until the test delivers it through finishVideo
// or a kept copy of pendingVideo. The answer goes to the waiting callback if there is one;
// otherwise it is dispatched by reward type, and coins go to the claim popup or the wallet. Tests
// that show videos begin with startedWith, which must run before a request because it sets the
// rotation.
class AdManagerRewards : public AdManagerFixture {
  protected:
    // Started, with the video rotation set (the index starts at its first entry).
    AdManager& startedWith(std::vector<int> rotation) {
        make();
        step();
        manager->settings.RotationVideoAdsList = std::move(rotation);
        // Comes after the new list is stored, so that the index starts on that list. The records
        // are cleared last, which keeps calls made during the start out of the tests' counts.
        manager->SetInitialAdIndex(false);
        mediation.calls.clear();
        return *manager;
    }
    // Keeps the calls that begin with showRewardVideo, since rfind from position 0 can match only
    // at the start. Requests are left out, and the network name stays in the string.
    std::vector<std::string> videoShows() const {
        std::vector<std::string> shows;
        for (const auto& c : mediation.calls)
            if (c.rfind("showRewardVideo", 0) == 0) shows.push_back(c);
        return shows;
    }
};

// Code 2 shows Primary and 4 shows Secondary; other codes show nothing but still take their turn.
// With 1, 2, 3 the first request shows nothing, the second shows Primary, the third shows nothing
// and the fourth wraps round to 1.
TEST_F(AdManagerRewards, TheVideoRotationPicksTheNetworkAndSkipsOtherCodesWithTheRequestPending) {
    struct Row {
        const char* name;
        std::vector<int> rotation;
        // Per request in turn: the network shown, or "" for nothing.
        std::vector<std::string> shows;
    };
    const Row rows[] = {
        {"2_4 alternates", {2, 4}, {"Primary", "Secondary", "Primary", "Secondary"}},
        {"defaults 1_2_3", {1, 2, 3}, {"", "Primary", "", ""}},
        {"secondary only", {4}, {"Secondary", "Secondary"}},
        {"no known code", {1, 3, 5}, {"", "", "", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshInstall();
        startedWith(row.rotation);
        for (std::size_t i = 0; i < row.shows.size(); ++i) {
            SCOPED_TRACE("request " + std::to_string(i + 1));
            mediation.calls.clear();
            std::vector<bool> outcomes;
            manager->ShowRewardVideoWithCallback([&outcomes](bool ok) { outcomes.push_back(ok); });
            if (row.shows[i].empty()) {
                EXPECT_TRUE(videoShows().empty());
                EXPECT_TRUE(manager->rewardedVideos().waiting) << "the callback waits for a later video";
                // A skipped turn must not answer the caller with false either, so some frames pass
                // before the outcomes are checked.
                step(3);
                EXPECT_TRUE(outcomes.empty());
                continue;
            }
            EXPECT_EQ(videoShows(), std::vector<std::string>{"showRewardVideo " + row.shows[i]});
            mediation.finishVideo(true);
            EXPECT_EQ(outcomes, std::vector<bool>{true});
        }
    }
}

// A request made while a video is out fails on the next step and does not take the first caller's
// place: the first caller still gets its own answer afterwards.
TEST_F(AdManagerRewards, TheOutcomeReachesTheWaitingCallerOnceAndAShowDuringAVideoIsIgnored) {
    startedWith({2, 4});
    std::vector<std::string> outcomes;
    manager->ShowRewardVideoWithCallback(
        [&](bool ok) { outcomes.push_back(ok ? "first true" : "first false"); });
    // A copy of the answer function is kept so that the same video can be answered twice further
    // down.
    auto firstVideo = mediation.pendingVideo;
    ASSERT_TRUE(manager->rewardedVideos().isOut());

    manager->ShowRewardVideoWithCallback(
        [&](bool ok) { outcomes.push_back(ok ? "second true" : "second false"); });
    EXPECT_EQ(videoShows().size(), 1u) << "no second video while one is on screen";
    EXPECT_TRUE(outcomes.empty()) << "never inside the call";
    step();
    EXPECT_EQ(outcomes, std::vector<std::string>{"second false"});

    firstVideo(false);  // closed before its reward
    EXPECT_EQ(outcomes, (std::vector<std::string>{"second false", "first false"}));
    firstVideo(true);  // a stray second answer of the same video
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(manager->rewardedVideos().isOut());

    // The rotation moved on only for the video that was shown.
    mediation.calls.clear();
    // The first video used code 2. Had the refused request used up 4, this one would wrap round
    // and show Primary.
    manager->ShowRewardVideoWithCallback(
        [&](bool ok) { outcomes.push_back(ok ? "third true" : "third false"); });
    EXPECT_EQ(videoShows(), std::vector<std::string>{"showRewardVideo Secondary"});
}

// Unlike a request during a video, one left waiting by a skipped turn is replaced silently: its
// callback does not run, not even with false. Code 1 skips the first request and code 2 shows the
// second.
TEST_F(AdManagerRewards, APendingRequestIsReplacedByTheNextOne) {
    startedWith({1, 2});
    int firstRuns = 0;
    std::vector<bool> second;
    manager->ShowRewardVideoWithCallback([&](bool) { ++firstRuns; });  // turn 1: nothing shown
    manager->ShowRewardVideoWithCallback([&](bool ok) { second.push_back(ok); });
    mediation.finishVideo(true);
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_FALSE(manager->rewardedVideos().waiting);
}

// Of the types tested, a watched Coins video is the one that opens the claim popup. Closing it
// early opens nothing, and the other types leave the popups alone.
TEST_F(AdManagerRewards, WithoutACallerTheDefaultDispatchPaysByTheRewardType) {
    struct Row {
        RewardType type;
        bool rewarded;
        std::vector<std::string> popupCalls;
        // Null means that the log is not checked for the row, not that it must be empty.
        const char* logLine;
    };
    const Row rows[] = {
        {RewardType::Coins, true, {"openCoinClaim 30 1"}, "------ Give coins as reward"},
        {RewardType::Coins, false, {}, nullptr},
        {RewardType::DoubleCoins, true, {}, "----- Give Double coins as reward"},
        {RewardType::Resume, true, {}, "----- Resume Game play"},
        {RewardType::fullNitro, true, {}, nullptr},
        {RewardType::WatchVideoAgain, true, {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(game::toString(row.type)) + (row.rewarded ? " watched" : " closed early"));
        freshInstall();
        startedWith({2});
        game::Prefs::set(game::SavedKeys::totalCoins, 0);
        testing_support::LogLines log;
        bool callerRan = false;
        // Planted directly to stand for a caller left over from a skipped turn. If showPaid did
        // not clear it, the outcome would go there and the reward dispatch would be missed.
        manager->rewardedVideos().waiting = [&callerRan](bool) { callerRan = true; };
        manager->rewardedVideos().showPaid(30, row.type);
        EXPECT_FALSE(manager->rewardedVideos().waiting) << "a paid video takes over from a waiting caller";
        EXPECT_EQ(manager->rewardedVideos().rewardCoins, 30);
        mediation.finishVideo(row.rewarded);
        EXPECT_FALSE(callerRan);
        EXPECT_EQ(popups.calls, row.popupCalls);
        if (row.logLine) {
            EXPECT_TRUE(log.has(row.logLine));
        }
        EXPECT_EQ(game::StoreManager::GetCoins(), 0) << "the claim popup pays, not the dispatch";
    }
}

// The popup is asked first, and the wallet is paid when the popup declines or is absent. Two
// reward types stop before both, and -5 leaves a balance of 0 unchanged.
TEST_F(AdManagerRewards, CoinRewardsGoToTheClaimPopupOrTheWalletAndSomeTypesPayNothing) {
    struct Row {
        const char* name;
        bool popupThere;
        bool popupTakesOver;
        RewardType type;
        int coins;
        bool popupAsked;
        int wallet;
    };
    const Row rows[] = {
        {"claim popup takes it", true, true, RewardType::Coins, 40, true, 0},
        {"popup declines: wallet", true, false, RewardType::Coins, 40, true, 40},
        {"no popup part: wallet", false, false, RewardType::Coins, 40, false, 40},
        {"welcome gift pays nothing here", true, true, RewardType::WelcomeGift, 40, false, 0},
        {"watch again pays nothing here", false, false, RewardType::WatchVideoAgain, 40, false, 0},
        {"a negative amount takes nothing", false, false, RewardType::Coins, -5, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshInstall();
        make();
        step();
        game::Prefs::set(game::SavedKeys::totalCoins, 0);
        if (!row.popupThere) game::AdManagerHooks::clearPopups(&popups);
        popups.coinClaimTakesOver = row.popupTakesOver;
        game::IAPCallbacksHandler::AddCoins(row.coins, RewardDescType::Rating, row.type);
        // The last number in the call is the reward description, 3 for Rating here.
        EXPECT_EQ(popups.count("openCoinClaim " + std::to_string(row.coins) + " 3"), row.popupAsked ? 1 : 0);
        EXPECT_EQ(game::StoreManager::GetCoins(), row.wallet);
        // Puts the popups back after a row that removed them, so the hook is set again for
        // whatever follows.
        game::AdManagerHooks::setPopups(&popups);
    }
}

TEST_F(AdManagerRewards, DelayedPaymentsWaitInGameTimeAndEachOneRuns) {
    make();
    step();
    manager->coinRewards().payLater(2, 25, RewardDescType::Sharing);
    advanceSeconds(1);
    manager->coinRewards().payLater(2, 10, RewardDescType::Rating);
    advanceSeconds(0.9);
    EXPECT_TRUE(popups.calls.empty());
    advanceSeconds(0.2);
    EXPECT_EQ(popups.calls, std::vector<std::string>{"openCoinClaim 25 2"});
    advanceSeconds(1);
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"openCoinClaim 25 2", "openCoinClaim 10 3"}));
}

// The answer function outlives the manager, so calling it must cope with the manager being gone
// and leave the caller's callback alone.
TEST_F(AdManagerRewards, AVideoThatEndsAfterTheOrchestratorIsGoneIsDropped) {
    startedWith({2});
    bool ran = false;
    manager->ShowRewardVideoWithCallback([&](bool) { ran = true; });
    auto video = mediation.pendingVideo;
    // Destroyed at once rather than at the end of a frame, so instance() is already null on the
    // next line.
    world().destroyImmediate(&manager->gameObject());
    ASSERT_EQ(AdManager::instance(), nullptr);
    video(true);
    EXPECT_FALSE(ran);
}

}  // namespace
