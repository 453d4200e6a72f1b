// A new player's first launch: the splash and the welcome page, the loading bar, level 1; then the
// first levels, one left late (after its coins came) and one left as soon as NEXT takes a tap.
#include "Journey.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace journey {
namespace {

namespace keys = game::SavedKeys;
constexpr int kCompletePage = 2;
constexpr double kCountersDone = 7.0;

class FirstLaunch : public Journey {
  protected:
    // The complete page's numbers as the player reads them.
    struct Numbers {
        std::string score, coins, time;
        bool operator==(const Numbers&) const = default;
    };
    Numbers numbers() {
        return {text("LevelCompletePage/ScoreValue"), text("LevelCompletePage/CoinsValue"),
                text("LevelCompletePage/TimeValue")};
    }
    bool clockRestarted() {
        const std::string clock = text("InGamePage/Clock");
        return clock == "00:00" || clock == "00:01";
    }
};

TEST_F(FirstLaunch, WelcomeLoadingLevelOneAndLevelsLeftLateAndEarly) {
    ASSERT_TRUE(launch());
    EXPECT_TRUE(shown("SplashVideo/Movie")) << "the splash movie opens the game";
    ASSERT_TRUE(advanceUntil([&] { return shown("WelcomePage"); }, 8, "the welcome page"));
    ASSERT_TRUE(advanceSeconds(6));
    EXPECT_EQ(screen().scene, "Launch") << "the welcome page holds the launch until the player agrees";
    ASSERT_TRUE(tap("WelcomeAcceptBtn"));
    EXPECT_EQ(game::Prefs::getString(keys::IsGotWelcomeGift.name), "true");
    ASSERT_TRUE(advanceUntil([&] { return screen().scene == "Loading"; }, 5, "the loading bar"));
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 10, "level 1 in play"));
    EXPECT_EQ(screen().scene, "MainGame_New");
    EXPECT_EQ(screen().level, 1);
    EXPECT_EQ(text("InGamePage/LevelText"), "LEVEL 1");

    // Level 1, left late: the menu house ad over the complete page is closed by its button, and
    // NEXT waits until the coins are in the wallet.
    ASSERT_TRUE(winLevel());
    const double pageShown = seconds();
    ASSERT_TRUE(tap("MenuAdCloseBtn", 6)) << "the menu house ad comes over the first complete page";
    ASSERT_TRUE(advanceUntil([&] { return saved(keys::totalCoins.name) > 0; }, 6, "level 1's coins"));
    // The score, coins and time counters have come to rest 6.5 s after the page showed.
    ASSERT_TRUE(advanceSeconds(pageShown + kCountersDone - seconds()));
    const Numbers levelOne = numbers();
    const int coinsAfterOne = saved(keys::totalCoins.name);
    ASSERT_TRUE(tap("NextBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().level == 2 && screen().pageShown(0); }, 3, "level 2"));
    EXPECT_EQ(screen().savedProgress, 2);
    EXPECT_TRUE(clockRestarted()) << "level 2 starts with its clock at " << text("InGamePage/Clock");
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 3, "level 2 in play"));

    // Level 2: its win asks for a rating first (the player says later); its complete page starts
    // from its own numbers, and NEXT is tapped the moment it takes a tap, before the coins come.
    ASSERT_TRUE(playLevelScript("winScript"));
    ASSERT_TRUE(tap("RateLaterBtn", 20)) << "level 2's win asks for a rating";
    ASSERT_TRUE(
        advanceUntil([&] { return screen().pageShown(kCompletePage); }, 10, "level 2's complete page"));
    EXPECT_FALSE(numbers() == levelOne)
        << "level 2's complete page first shows level 1's score, coins and time (" << levelOne.score << ", "
        << levelOne.coins << ", " << levelOne.time << ")";
    ASSERT_TRUE(tap("NextBtn"));
    ASSERT_TRUE(
        advanceUntil([&] { return screen().level == 3 && screen().playing(); }, 5, "level 3 in play"));
    EXPECT_TRUE(clockRestarted()) << "level 3 starts with its clock at " << text("InGamePage/Clock");
    // Level 2's coins (its score of 50 to 99, times 1.5) are paid once, whatever the page had
    // still to do; its late steps do not move the player on again.
    const int coinsAfterTwo = saved(keys::totalCoins.name);
    EXPECT_GE(coinsAfterTwo - coinsAfterOne, 75);
    EXPECT_LE(coinsAfterTwo - coinsAfterOne, 149);
    ASSERT_TRUE(advanceSeconds(6));
    EXPECT_EQ(saved(keys::totalCoins.name), coinsAfterTwo);
    EXPECT_EQ(screen().level, 3);
    EXPECT_EQ(screen().savedProgress, 3);
}

}  // namespace
}  // namespace journey
