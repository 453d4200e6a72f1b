// The chest page of the level scene, driven headless by taps: picks, prizes, credits, the video
// offer and the way back to the level-complete page.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "economy/ChestHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/UiHandler.h"
#include "state/ChestKeys.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/FakeOrchestrator.h"
#include "support/GameSceneFixture.h"
#include "support/LogLines.h"
#include "wallet/StoreManager.h"

namespace {

using game::ChestHandler;

// Drives the chest page with taps, a few direct handler calls and simulated time, then compares
// the page's objects, the handler's pick count and the wallet. SetUp finds the handler without
// showing the page, so each test calls openPage before it picks. Prizes are random, so tests read
// the amount off an opened chest and check later wallet totals against it. Credits arrive about 2
// s after a pick, so the time advances are chosen to land just before or just after one.
class ChestPage : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Set before the scene loads, and non-zero so that the drop to 0 on the first pick can be
        // seen.
        game::Prefs::set(game::SavedKeys::keysCollected, 3);
        loadScene("MainGame_New");
        step(2);
        handler = engine().world().findObjectOfType<ChestHandler>(true);
        ASSERT_NE(handler, nullptr) << "the level scene holds no chest page";
    }

    // Shows the page the way the chest button does: its object becomes active.
    void openPage() {
        handler->gameObject().setActive(true);
        step(1);
    }

    // Finds hidden parts too, which lets shown answer false for them. An unknown name fails the
    // test but still returns null, and callers dereference the result, so names must match the
    // scene.
    engine::GameObject* part(const char* name) const {
        engine::GameObject* o = handler->gameObject().findDescendant(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // Chests are numbered from 1, while handler->chests and handler->keys count from 0.
    engine::GameObject* chest(int n) const { return part(("Chest" + std::to_string(n)).c_str()); }
    bool shown(const char* name) const { return part(name)->activeInHierarchy(); }
    static bool imageOn(engine::GameObject* c, const char* child) {
        auto* image = c->findChild(child)->getComponent<engine::Image>();
        return image && image->enabled();
    }
    // Empty while the chest is closed, so std::stoi on it throws unless the chest was opened
    // first.
    static std::string prizeText(engine::GameObject* c) {
        return c->findChild("prizeTxt")->getComponent<engine::Text>()->text;
    }
    static bool tappable(engine::GameObject* c) { return c->getComponent<engine::Button>()->interactable(); }
    // Scale 1 is a key still to be used and 0 a key already taken by a pick; i runs from 0 to 2,
    // and at throws beyond the list.
    float keyScale(int i) const {
        return handler->keys.at(std::size_t(i))->gameObject().transform().localScale().x;
    }
    int coins() const { return game::StoreManager::GetCoins(); }

    // A true result means only that the tap was delivered: it also holds for a chest whose button
    // is off. A failed assertion here leaves this helper, not the calling test.
    void tapChest(int n) { ASSERT_TRUE(tapObject("Chest" + std::to_string(n))) << "Chest" << n; }

    // Three picks, each one's prize as shown on its chest.
    std::vector<int> pickThree(std::initializer_list<int> which) {
        std::vector<int> prizes;
        for (int n : which) {
            tapChest(n);
            // Read straight after the tap, since the chest shows its prize at once although the
            // wallet gets it later.
            prizes.push_back(std::stoi(prizeText(chest(n))));
        }
        return prizes;
    }

    // Borrowed from the world; it dangles once the page object is destroyed.
    ChestHandler* handler = nullptr;
};

TEST_F(ChestPage, ResetShowsNineClosedTappableChestsAndTheKeys) {
    openPage();
    ASSERT_EQ(handler->chests.size(), 9u);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(imageOn(chest(n), "Chest icon"));
        EXPECT_FALSE(imageOn(chest(n), "coin icon"));
        EXPECT_FALSE(imageOn(chest(n), "Chest selection"));
        EXPECT_EQ(prizeText(chest(n)), "");
        EXPECT_TRUE(tappable(chest(n)));
        EXPECT_TRUE(engine().tweens().isTweening(chest(n))) << "a closed chest wobbles";
    }
    EXPECT_TRUE(shown("ChestHint"));
    EXPECT_FALSE(shown("ChestBackBtn"));
    EXPECT_FALSE(shown("ChestVideoOffer"));
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(keyScale(i), 1.0f);
}

TEST_F(ChestPage, ThreeQuickPicksCreditTheirOwnPrizesTwoSecondsAfterEachAndLockTheRest) {
    openPage();
    tapChest(1);
    const int first = std::stoi(prizeText(chest(1)));
    // One pick takes the saved count from 3 to 0 at once, while the key icons go one by one, a
    // pick at a time.
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::keysCollected), 0) << "opening a chest spends the keys";
    EXPECT_FALSE(shown("ChestHint"));
    EXPECT_TRUE(imageOn(chest(1), "coin icon"));
    EXPECT_FALSE(imageOn(chest(1), "Chest icon"));
    EXPECT_TRUE(imageOn(chest(1), "Chest selection"));
    EXPECT_FALSE(engine().tweens().isTweening(chest(1))) << "an opened chest stops wobbling";
    EXPECT_FALSE(tappable(chest(1)));
    EXPECT_EQ(part("ChestRewardText")->getComponent<engine::Text>()->text, std::to_string(first));

    advanceSeconds(1.05);
    EXPECT_FLOAT_EQ(keyScale(0), 0.0f) << "the first pick takes the first key";
    EXPECT_FLOAT_EQ(keyScale(1), 1.0f);
    EXPECT_EQ(coins(), 0) << "nothing is credited before 2 s";

    // Counting from the first pick, these two picks fall at about 1.05 and 1.25 s, so their
    // credits are due near 3.05 and 3.25 s. The next advance ends at 1.95 s plus the frames spent
    // by the taps, which must carry the clock past 2 s.
    tapChest(5);
    advanceSeconds(0.2);
    tapChest(9);
    const int second = std::stoi(prizeText(chest(5)));
    const int third = std::stoi(prizeText(chest(9)));
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(tappable(chest(n))) << "Chest" << n << " after the third pick";

    // The first credit comes 2 s after its pick, whatever was tapped since.
    advanceSeconds(0.7);
    EXPECT_EQ(coins(), first);
    EXPECT_FALSE(shown("ChestBackBtn")) << "two prizes are still to come";

    tapChest(2);  // a fourth tap changes nothing
    EXPECT_EQ(prizeText(chest(2)), "");
    EXPECT_EQ(handler->chestsOpen, 3);

    advanceSeconds(1.5);
    EXPECT_EQ(coins(), first + second + third);
    EXPECT_EQ(part("ChestCoinsText")->getComponent<engine::Text>()->text,
              "+" + std::to_string(first + second + third))
        << "the page's counter follows the wallet";
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(keyScale(i), 0.0f) << "key " << i;
    advanceSeconds(3);
    EXPECT_EQ(coins(), first + second + third) << "each prize is credited once";
}

TEST_F(ChestPage, AChestOpensOnceHoweverOftenItIsTapped) {
    openPage();
    tapChest(4);
    const int prize = std::stoi(prizeText(chest(4)));
    tapChest(4);
    // Skips the button, which is already off, so the handler itself has to refuse a chest that is
    // open.
    handler->OpenChest(chest(4));  // past the button too
    EXPECT_EQ(handler->chestsOpen, 1);
    advanceSeconds(2.5);
    EXPECT_EQ(coins(), prize);
    EXPECT_TRUE(tappable(chest(3))) << "the other chests stay open to a pick";
}

TEST_F(ChestPage, ResetsAndPicksWriteTheirLogLines) {
    // Created before the page opens, because opening it performs the reset that logs the first
    // line.
    testing_support::LogLines log;
    openPage();
    EXPECT_TRUE(log.has(game::LogText::randomChest + std::string("0")));
    tapChest(6);
    tapChest(2);
    // The number is how many chests were open before this pick: 0 for Chest6, then 1 for Chest2.
    EXPECT_TRUE(log.has(game::LogText::chestOpened("Chest6", 0)));
    EXPECT_TRUE(log.has(game::LogText::chestOpened("Chest2", 1)));
    handler->InitChests();
    // Chest2 was picked last, and its index counted from 0 is 1.
    EXPECT_TRUE(log.has(game::LogText::randomChest + std::string("1"))) << "the last chest chosen";
}

TEST_F(ChestPage, OpenRandomChestReopensTheLastChosenChestWithoutCountingAPick) {
    openPage();
    tapChest(3);
    tapChest(8);
    // Summed before the reopening, which writes a new prize over the one on Chest8.
    const int picked = std::stoi(prizeText(chest(3))) + std::stoi(prizeText(chest(8)));
    handler->OpenRandomChest();
    const int again = std::stoi(prizeText(chest(8)));
    EXPECT_EQ(handler->chestsOpen, 2);
    EXPECT_TRUE(tappable(chest(1))) << "the buttons are left alone";
    advanceSeconds(2.2);
    EXPECT_EQ(coins(), picked + again);
    // Three credits have been paid by now, but only two picks were counted, and it is the count
    // that ends the round.
    EXPECT_FALSE(shown("ChestBackBtn")) << "two picks do not end the round";
}

TEST_F(ChestPage, OfferAndBackButtonAppearOnlyWithTheThirdCredit) {
    openPage();
    const auto prizes = pickThree({1, 2, 3});
    // Picks came within a few frames; the third credit is the last.
    advanceSeconds(1.9);
    EXPECT_FALSE(shown("ChestBackBtn"));
    EXPECT_FALSE(shown("ChestVideoOffer"));
    advanceSeconds(0.2);
    ASSERT_EQ(coins(), prizes[0] + prizes[1] + prizes[2]);
    EXPECT_TRUE(shown("ChestBackBtn"));
    EXPECT_TRUE(shown("ChestVideoOffer"));

    // Spread picks: after the first and second credits the round is not over yet.
    handler->InitChests();
    // Picks near 0, 1 and 2 s are credited near 2, 3 and 4 s, and the two checks fall near 3.1 and
    // 4.1 s. The reset must also have hidden the button left by the first round, or the earlier
    // check fails.
    tapChest(4);
    advanceSeconds(1.0);
    tapChest(5);
    advanceSeconds(1.0);
    tapChest(6);
    advanceSeconds(1.1);  // second credit in
    EXPECT_FALSE(shown("ChestBackBtn"));
    advanceSeconds(1.0);  // third credit in
    EXPECT_TRUE(shown("ChestBackBtn"));
}

TEST_F(ChestPage, PrizesAreMultiplesOfTenFromOneHundredToFourHundredNinetyEachCreditedOnce) {
    openPage();
    std::set<int> seen;
    long long sum = 0;
    for (int round = 0; round < 200; ++round) {
        handler->InitChests();
        for (int n : {1, 2, 3}) {
            // Called directly so that no frame runs: all 600 credits stay pending until the
            // advance after the loop, and the resets must not drop them.
            handler->OpenChest(chest(n));
            const int prize = std::stoi(prizeText(chest(n)));
            ASSERT_EQ(prize % 10, 0) << prize;
            ASSERT_GE(prize, 100);
            ASSERT_LE(prize, 490);
            seen.insert(prize);
            sum += prize;
        }
        engine().world().flushDestroyed();
    }
    // The range holds (490 - 100) / 10 + 1 = 40 prizes. With even odds, 600 picks miss one of them
    // about once in 100,000 runs.
    EXPECT_EQ(seen.size(), 40u) << "600 picks reach every prize from 100 to 490";
    EXPECT_EQ(coins(), 0);
    advanceSeconds(2.1);
    EXPECT_EQ(coins(), sum);
}

TEST_F(ChestPage, TenCoinsFlyFromTheChestToTheCounterAndAreGoneAfterTwoAndAHalfSeconds) {
    openPage();
    engine::GameObject* layer = part("ChestCoinLayer");
    const engine::Vec2 from = chest(7)->transform().position();
    const engine::Vec2 to = part("ChestWalletIcon")->transform().position();
    tapChest(7);
    ASSERT_EQ(layer->children().size(), 10u);
    for (engine::GameObject* coin : layer->children()) {
        EXPECT_LE((coin->transform().position() - from).length(), 5.5f) << "coins start at the chest";
        EXPECT_LT(coin->transform().localScale().x, 1.0f) << "coins grow in";
    }
    // The last coin leaves by 0.9 s and flies for 1 s.
    advanceSeconds(1.95);
    ASSERT_EQ(layer->children().size(), 10u);
    for (engine::GameObject* coin : layer->children())
        EXPECT_LE((coin->transform().position() - to).length(), 0.5f) << "coins end on the counter";
    advanceSeconds(0.6);
    EXPECT_TRUE(layer->children().empty());
}

// The name becomes part of the test's name, so it cannot hold spaces. The watched flag also tells
// the test which outcome to expect, so it stays false where there is no orchestrator.
struct VideoCase {
    const char* name;
    bool orchestrator;
    bool watched;
};

class ChestVideo : public ChestPage, public testing::WithParamInterface<VideoCase> {};

TEST_P(ChestVideo, OnlyAWatchedVideoBringsThreeNewPicks) {
    const VideoCase& c = GetParam();
    // The fake is not handed to the page, so constructing it is enough to put it in use; the empty
    // optional covers a page with no orchestrator at all.
    std::optional<testing_support::FakeOrchestrator> orchestrator;
    if (c.orchestrator) {
        orchestrator.emplace();
        orchestrator->videoOutcome = c.watched;
    }
    openPage();
    const auto prizes = pickThree({1, 5, 9});
    advanceSeconds(2.2);
    const int afterRound = prizes[0] + prizes[1] + prizes[2];
    ASSERT_EQ(coins(), afterRound);
    ASSERT_TRUE(tapObject("ChestVideoOffer"));
    if (orchestrator) {
        EXPECT_EQ(orchestrator->videosShown, 1);
    }

    if (!c.watched) {
        // Nothing changes: opened chests stay open, locked, with the offer still there.
        EXPECT_TRUE(shown("ChestVideoOffer"));
        EXPECT_TRUE(shown("ChestBackBtn"));
        EXPECT_EQ(handler->chestsOpen, 3);
        for (int n = 1; n <= 9; ++n) EXPECT_FALSE(tappable(chest(n))) << "Chest" << n;
        EXPECT_TRUE(imageOn(chest(5), "coin icon"));
        EXPECT_FLOAT_EQ(keyScale(0), 0.0f);
        return;
    }
    EXPECT_FALSE(shown("ChestVideoOffer"));
    EXPECT_FALSE(shown("ChestBackBtn"));
    EXPECT_TRUE(shown("ChestHint"));
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(tappable(chest(n))) << "Chest" << n;
        EXPECT_TRUE(imageOn(chest(n), "Chest icon")) << "Chest" << n;
        EXPECT_FALSE(imageOn(chest(n), "coin icon")) << "Chest" << n;
        EXPECT_EQ(prizeText(chest(n)), "");
    }
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(keyScale(i), 1.0f);
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::keysCollected), 0) << "the video gives picks, not keys";

    // Chest 5 was also opened in the first round, so this shows that a reused chest pays again.
    const auto more = pickThree({5, 6, 7});
    advanceSeconds(2.2);
    EXPECT_EQ(coins(), afterRound + more[0] + more[1] + more[2]);
    EXPECT_TRUE(shown("ChestBackBtn"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ChestVideo,
                         testing::Values(VideoCase{"Watched", true, true}, VideoCase{"Skipped", true, false},
                                         VideoCase{"NoOrchestrator", false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ChestPage, AVideoStillPlayingChangesNothingUntilItEnds) {
    testing_support::FakeOrchestrator orchestrator;
    // Holds the video open until finishVideo is called, so the page can be observed while it
    // plays.
    orchestrator.videoEndsAtOnce = false;
    openPage();
    pickThree({2, 4, 6});
    advanceSeconds(2.2);
    ASSERT_TRUE(tapObject("ChestVideoOffer"));
    ASSERT_TRUE(orchestrator.videoPlaying());
    advanceSeconds(1);
    EXPECT_EQ(handler->chestsOpen, 3);
    EXPECT_FALSE(tappable(chest(1)));
    orchestrator.finishVideo(false);
    EXPECT_TRUE(shown("ChestVideoOffer"));
    EXPECT_FALSE(tappable(chest(1)));
}

TEST_F(ChestPage, BackGoesToTheLevelCompletePageAndLeavesTheChestPage) {
    openPage();
    pickThree({3, 6, 9});
    advanceSeconds(2.2);
    ASSERT_TRUE(tapObject("ChestBackBtn"));
    // The button hides straight after the tap, before the fade, so a second tap cannot start
    // another presentation.
    EXPECT_FALSE(shown("ChestBackBtn")) << "one tap starts one presentation";
    // The presentation fades the level out first (1.5 s); a listed page then tweens out.
    advanceSeconds(3.0);
    EXPECT_FALSE(handler->gameObject().activeInHierarchy());
    auto* ui = game::UiHandler::instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->pageSwitch.currentPageIndex, 2);
    EXPECT_TRUE(ui->pageSwitch.pages.at(2)->activeSelf());
}

TEST_F(ChestPage, CommandsExistWhileThePageIsHiddenAndDoNothingOnceItIsGone) {
    auto& commands = runtime().ui().commands();
    // Resolved before openPage, so the commands have to be registered while the page is still
    // inactive.
    for (const char* name :
         {"ChestHandler.OpenChest", "ChestHandler.WatchVideoToGetKeys", "ChestHandler.ShowLC"})
        EXPECT_NE(commands.resolve(name), nullptr) << name << " before the page was ever shown";

    testing_support::FakeOrchestrator orchestrator;
    orchestrator.videoEndsAtOnce = false;
    openPage();
    pickThree({1, 2, 3});
    advanceSeconds(2.2);
    ASSERT_TRUE(tapObject("ChestVideoOffer"));
    // The video is still playing here. From this line on handler dangles, so the rest goes through
    // the orchestrator and the command registry.
    engine().world().destroy(&handler->gameObject());
    step(1);
    testing_support::LogLines log;
    // There is no value to compare: the check is that the reward arrives without a page and the
    // test still runs on.
    orchestrator.finishVideo(true);  // a video that ends after the page is gone
    (*commands.resolve("ChestHandler.ShowLC"))({});
    EXPECT_TRUE(log.has("ChestHandler.ShowLC: no chest page"));
}

TEST_F(ChestPage, LeavingThePageBeforeACreditStillPaysThatPrizeOnce) {
    openPage();
    tapChest(8);
    const int prize = std::stoi(prizeText(chest(8)));
    advanceSeconds(0.5);
    // No frame runs between hiding and the check, so the pending credit has to be paid by the
    // hiding itself. The later 3 s show that it is not paid again.
    handler->gameObject().setActive(false);
    EXPECT_EQ(coins(), prize);
    advanceSeconds(3);
    EXPECT_EQ(coins(), prize);
}

TEST_F(ChestPage, OpeningThePageAgainStartsAFreshRound) {
    openPage();
    pickThree({1, 2, 3});
    advanceSeconds(2.2);
    ASSERT_TRUE(shown("ChestVideoOffer"));
    handler->gameObject().setActive(false);
    step(1);
    openPage();
    EXPECT_EQ(handler->chestsOpen, 0);
    EXPECT_FALSE(shown("ChestVideoOffer")) << "the offer belongs to a finished round";
    EXPECT_FALSE(shown("ChestBackBtn"));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(tappable(chest(n)));
        EXPECT_TRUE(imageOn(chest(n), "Chest icon"));
        EXPECT_EQ(chest(n)->findChild("ChestSparkle"), nullptr) << "the opening sparkles are gone";
    }
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(keyScale(i), 1.0f);
}

}  // namespace
