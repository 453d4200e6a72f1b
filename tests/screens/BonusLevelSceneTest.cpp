// The bonus level of the shipped level scene, reached as a player reaches it (level 10 won, next):
// the display says what it is, the clock counts the bonus time down, and at zero the bonus result
// page pays the bonus once and leads on to the next level. A win before zero is an ordinary win.
#include <string>

#include "LevelScenePlay.h"
#include "engine/core/Engine.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/UiSystem.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace {

using GM = game::LevelPlayState;
using game::GameManager;

class BonusLevel : public screens_test::LevelScenePlay {
  protected:
    // A player who has reached level 10 wins it and presses next.
    void reachBonusLevel() {
        store.setInt("challangesDone", 10);
        loadScene("MainGame_New");
        ASSERT_TRUE(waitForPlay());
        ASSERT_EQ(levelName(), "Level10");
        EXPECT_FALSE(shown("BonusLabel")) << "an ordinary level says nothing of a bonus";
        playLevelScript("winScript");
        ASSERT_TRUE(advanceUntil([] { return pageShown(GameManager::kLevelCompletePage); }, 30));
        ASSERT_TRUE(tapWhenReady("NextBtn"));
        ASSERT_TRUE(advanceUntil([this] { return levelName() == "Level11" && shown("Clock"); }, 5));
    }
    bool runCommand(const std::string& name) {
        const engine::Command* command = runtime().ui().commands().resolve(name);
        if (!command) return false;
        (*command)(engine::CommandCall{});
        return true;
    }
    double now() { return engine().clock().unscaledTime(); }
};

TEST_F(BonusLevel, SaysWhatItIsAndAtZeroThePageOfTheBonusPaysOnceAndLeadsOn) {
    reachBonusLevel();
    EXPECT_TRUE(GM::isBonusLevel);
    EXPECT_TRUE(shown("BonusLabel"));
    EXPECT_EQ(textOf("BonusTitle"), "BONUS LEVEL");
    EXPECT_NE(textOf("BonusHint").find("before the time runs out"), std::string::npos) << textOf("BonusHint");
    EXPECT_EQ(clockText(), "00:30");
    ASSERT_TRUE(waitForPlay());
    EXPECT_EQ(clockText(), "00:30") << "the bonus time is play time";

    const int coins = game::StoreManager::GetCoins();
    const double start = now();
    advanceSeconds(1);
    EXPECT_EQ(clockText(), "00:29");
    ASSERT_TRUE(advanceUntil([] { return clockText() == "00:00"; }, 31));
    EXPECT_NEAR(now() - start, 29.5, 0.05) << "29.5 s rounds to 30: none left";
    const double zeroAt = now();
    EXPECT_FALSE(GM::gameActive) << "the pins no longer answer";

    ASSERT_TRUE(advanceUntil([] { return pageShown(GameManager::kBonusPage); }, 2));
    EXPECT_NEAR(now() - zeroAt, 1.0, 0.05);
    EXPECT_FALSE(levelShown()) << "the level is put away behind the page";
    EXPECT_EQ(textOf("BonusCoins"), "+" + std::to_string(GameManager::kBonusCoins));
    EXPECT_EQ(game::StoreManager::GetCoins(), coins + GameManager::kBonusCoins);

    // Nothing pays it again: not the page's time on screen, not a control ending the bonus again.
    advanceSeconds(5);
    ASSERT_TRUE(runCommand("BonusLevelComplete"));
    advanceSeconds(2);
    EXPECT_EQ(game::StoreManager::GetCoins(), coins + GameManager::kBonusCoins);
    EXPECT_TRUE(pageShown(GameManager::kBonusPage));
    EXPECT_FALSE(pageShown(GameManager::kLevelFailPage));
    EXPECT_FALSE(pageShown(GameManager::kLevelCompletePage));

    ASSERT_TRUE(tapWhenReady("BonusNextBtn"));
    ASSERT_TRUE(advanceUntil([] { return pageShown(0) && levelName() == "Level12"; }, 5));
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::challengesDone), 12);
    EXPECT_EQ(textOf("LevelText"), "LEVEL 12");
    EXPECT_FALSE(GM::isBonusLevel);
    EXPECT_FALSE(shown("BonusLabel"));
    EXPECT_EQ(clockText(), "00:00");
    ASSERT_TRUE(waitForPlay());
    advanceSeconds(2);
    EXPECT_EQ(clockText(), "00:02") << "an ordinary level counts up again";
}

TEST_F(BonusLevel, AWinBeforeZeroIsAnOrdinaryWinWithoutTheBonusPage) {
    reachBonusLevel();
    ASSERT_TRUE(waitForPlay());
    const int coins = game::StoreManager::GetCoins();
    playLevelScript("winScript");
    ASSERT_TRUE(advanceUntil([] { return pageShown(GameManager::kLevelCompletePage); }, 30));
    const std::string left = clockText();
    EXPECT_GT(clockSeconds(left), 0) << "won in time";

    advanceSeconds(35);
    EXPECT_EQ(clockText(), left) << "the clock stopped with the win";
    EXPECT_FALSE(pageShown(GameManager::kBonusPage));
    EXPECT_TRUE(pageShown(GameManager::kLevelCompletePage));
    EXPECT_EQ(game::StoreManager::GetCoins(), coins + GM::coinsCollected) << "the level's own coins only";

    ASSERT_TRUE(tapWhenReady("NextBtn"));
    ASSERT_TRUE(advanceUntil([] { return pageShown(0) && levelName() == "Level12"; }, 5));
    EXPECT_FALSE(shown("BonusLabel"));
    EXPECT_EQ(clockText(), "00:00");
}

}  // namespace
