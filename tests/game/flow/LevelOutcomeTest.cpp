// How a level ends, played through the shipped level scene with taps on its pins: once lost it
// stays lost, a level that can no longer be won ends, and a failure leads to the pages that offer
// a continue, a retry and, after a few failures, a skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "levelplay/GameManager.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace flow_test {
namespace {

using game::GameManager;
namespace SavedKeys = game::SavedKeys;

class LevelOutcomeTest : public FlowSceneTest {
  protected:
    void openLevel(int level) {
        if (level != 1) game::Prefs::set(SavedKeys::challengesDone, level);
        loadScene("MainGame_New");
        step();
        // Play starts one second after the level shows.
        advanceSeconds(1.2);
    }
    void tapPin(const std::string& name) {
        const auto at = testing_support::levelObjectOnCanvas(name);
        ASSERT_TRUE(at) << "no " << name << " in the level";
        tapCanvas(*at);
    }
    bool failShown() {
        return pageShown(GameManager::kLevelFailPage) || pageShown(handler().fail.preFailPage);
    }
    bool completeShown() { return pageShown(GameManager::kLevelCompletePage); }
};

TEST_F(LevelOutcomeTest, ALostLevelStaysLostWhateverReachesTheFishAfterwards) {
    struct Case {
        const char* what;
        int level;
        const char* first;
        int framesBetween;
        const char* second;
    };
    const std::vector<Case> cases = {
        {"the bomb lands on the fish just after the water is let go", 4, "PinWater", 2, "PinBomb"},
        {"the crab reaches the fish while the water runs to it", 15, "PinDoor", 16, "PinWater"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        openLevel(c.level);
        tapPin(c.first);
        step(c.framesBetween);
        tapPin(c.second);
        bool failed = false, completed = false;
        advanceUntil(
            [&] {
                failed = failed || failShown();
                completed = completed || completeShown();
                return false;
            },
            15);
        EXPECT_TRUE(failed) << "the level is lost";
        EXPECT_FALSE(completed) << "the complete page followed the fail";
        EXPECT_EQ(game::StoreManager::GetCoins(), 0) << "a lost level pays nothing";
        EXPECT_EQ(game::Prefs::get(SavedKeys::challengesDone), c.level) << "a lost level opens nothing";
        EXPECT_EQ(game::LevelPlayState::completesCount, 0);
    }
}

// A wrong order that leaves the water where it can never reach the fish: level 1's left pin spills
// it into the empty pit, and the right one comes too late.
TEST_F(LevelOutcomeTest, ALevelThatCanNoLongerBeWonEndsOnTheFailPage) {
    openLevel(1);
    tapPin("PinLeft");
    advanceSeconds(3.2);
    tapPin("PinRight");
    const double lastTap = engine().clock().unscaledTime();
    ASSERT_TRUE(advanceUntil([&] { return pageShown(GameManager::kLevelFailPage); }, 12))
        << "the level stays neither won nor lost";
    EXPECT_LT(engine().clock().unscaledTime() - lastTap, 8.0) << "the fail page comes within a few seconds";
    EXPECT_FALSE(pageShown(handler().fail.preFailPage)) << "nothing to continue: the water is gone";
    EXPECT_TRUE(waitUntilTappable("RetryBtn"));
    EXPECT_FALSE(completeShown());
}

// Level 15's door first: the crab walks to the fish. The pre-fail panel offers a continue, which
// takes the crab away and lets the level go on; the water then still saves the fish.
TEST_F(LevelOutcomeTest, AContinueTakesTheEnemyAwayAndTheLevelGoesOn) {
    openLevel(15);
    tapPin("PinDoor");
    ASSERT_TRUE(advanceUntil([&] { return pageShown(handler().fail.preFailPage); }, 6))
        << "no continue offered";
    EXPECT_FALSE(pageShown(GameManager::kLevelFailPage));
    ASSERT_TRUE(tapWhenReady("ContinueBtn"));
    ASSERT_TRUE(advanceUntil([&] { return pageShown(game::ScreenPages::kMenuPage); }, 3))
        << "back to the level";
    EXPECT_FALSE(GameManager::instance()->levelLost());
    EXPECT_EQ(testing_support::levelObjectOnCanvas("Crab"), std::nullopt)
        << "the crab that reached the fish is gone";
    advanceSeconds(0.5);
    tapPin("PinWater");
    EXPECT_TRUE(advanceUntil([&] { return completeShown(); }, 15)) << "the continued level can be won";
}

// Declining the continue (or letting its countdown run out) leads to the fail page; failures of a
// level add up over its retries, and from the third one the fail page offers a skip.
TEST_F(LevelOutcomeTest, TheFailPageOffersRetryAndAfterAFewFailuresASkip) {
    openLevel(15);
    for (int fail = 1; fail <= 3; ++fail) {
        SCOPED_TRACE(fail);
        tapPin("PinDoor");
        if (fail == 1) {
            ASSERT_TRUE(tapWhenReady("NoThanksBtn"));
        } else {
            // Nobody taps: the countdown runs out (5 s, then 2 s more) and the fail page follows.
            ASSERT_TRUE(advanceUntil([&] { return pageShown(handler().fail.preFailPage); }, 6));
            EXPECT_FALSE(advanceUntil([&] { return pageShown(GameManager::kLevelFailPage); }, 4))
                << "the countdown is five seconds";
        }
        ASSERT_TRUE(advanceUntil([&] { return pageShown(GameManager::kLevelFailPage); }, 6));
        ASSERT_TRUE(waitUntilTappable("RetryBtn"));
        EXPECT_EQ(shown("SkipBtn"), fail >= 3);
        if (fail < 3) {
            ASSERT_TRUE(tapObject("RetryBtn"));
            ASSERT_TRUE(
                advanceUntil([&] { return GameManager::instance() && game::LevelPlayState::gameActive; }, 5));
            advanceSeconds(0.2);
        }
    }
}

}  // namespace
}  // namespace flow_test
