// A returning player: the second launch goes straight to the saved level and greets the menu with
// the daily reward; from then on ads come at their turns (the rotation's primary-network
// interstitial, then the house video) and each is closed by its own button. A launch without a
// network shows no test ad at all.
#include "Journey.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace journey {
namespace {

namespace keys = game::SavedKeys;
constexpr int kFailPage = 1;
constexpr int kPreFailPage = 8;

class SecondLaunch : public Journey {
  protected:
    // Wins the level and leaves its complete page by NEXT; an ad that comes (its turn is 1.5 s
    // after NEXT) is closed by its own button once that is there.
    bool winAndNext() {
        return winToCompletePage() && nextLevel() &&
               advanceUntilPast([&] { return screen().playing(); }, 8, "the next level in play");
    }
    std::vector<std::string> interstitials() {
        std::vector<std::string> out;
        for (const auto& ad : figures.ads)
            if (ad != "rewarded test video") out.push_back(ad);
        return out;
    }
};

TEST_F(SecondLaunch, TheDailyRewardAndAdsAtTheirTurnsThenNoAdOffline) {
    // Launch 1: welcome, level 1 won, its coins in; the player leaves.
    ASSERT_TRUE(firstLaunchToLevelOne());
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(nextLevel());
    quit();

    // Launch 2: no welcome page, the loading bar, the saved level.
    ASSERT_TRUE(launch());
    ASSERT_TRUE(advanceUntilPast([&] { return screen().scene == "MainGame_New" && screen().playing(); }, 20,
                                 "the saved level in play"));
    EXPECT_FALSE(shown("WelcomePage"));
    EXPECT_EQ(saved(keys::SessionCount.name), 2);
    EXPECT_EQ(screen().level, 2);

    // The menu shows the daily reward once per launch; the player takes the bigger reward for a
    // rewarded video watched to its end.
    ASSERT_TRUE(fromPausePage("MenuBtn"));
    ASSERT_TRUE(advanceUntil([&] { return shown("DailyRewardPopup"); }, 10, "the daily reward on the menu"));
    // Before its claim button is up the popup keeps the back key to itself.
    ASSERT_TRUE(pressBack());
    ASSERT_TRUE(advanceSeconds(0.5));
    EXPECT_TRUE(shown("DailyRewardPopup"));
    const int coins = saved(keys::totalCoins.name);
    ASSERT_TRUE(tap("DailyVideoBtn1", 8));
    ASSERT_TRUE(advanceUntil([&] { return screen().fullScreenAd == "rewarded test video"; }, 3,
                             "the daily reward's video"));
    ASSERT_TRUE(
        advanceUntil([&] { return screen().fullScreenAd.empty(); }, 8, "the video to run to its end"));
    ASSERT_TRUE(advanceUntil([&] { return !shown("DailyRewardPopup"); }, 2, "the daily reward to close"));
    EXPECT_EQ(saved(keys::totalCoins.name), coins + 150) << "the first design pays 150 coins for the video";
    EXPECT_EQ(saved(keys::Dailyrewardpopup.name), 1) << "the next launch shows the next design";
    ASSERT_TRUE(tap("MainMenuPage/PlayBtn"));
    ASSERT_TRUE(tap("LevelMapPage/Level2"));
    ASSERT_TRUE(advanceUntilPast([&] { return screen().scene == "MainGame_New" && screen().playing(); }, 10,
                                 "level 2 from the map"));

    // Levels, until the rotation has shown its interstitial and its house video.
    for (int levels = 0; interstitials().size() < 2; ++levels) {
        ASSERT_LT(levels, 20) << "full-screen ads seen: " << interstitials().size();
        ASSERT_TRUE(winAndNext());
    }
    EXPECT_EQ(interstitials(), (std::vector<std::string>{"test ad", "house video"}));
    EXPECT_EQ(figures.houseVideosSilent, 0) << "a house video played without its sound";
    EXPECT_GE(figures.houseVideosHeard, 1);
    EXPECT_EQ(figures.adsSeen, figures.adsClosed);
    quit();

    // Launch 3 without a network: the continues of two failures find no video to show (the
    // rotation of the shipped defaults has nothing on its first turn, the primary network on its
    // second).
    const int seen = figures.adsSeen;
    ASSERT_TRUE(launch({.offline = true}));
    ASSERT_TRUE(advanceUntilPast([&] { return screen().scene == "MainGame_New" && screen().playing(); }, 20,
                                 "the saved level in play"));
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE("failure " + std::to_string(failure));
        ASSERT_TRUE(loseLevel());
        ASSERT_TRUE(pageShown(kPreFailPage)) << "the failure offers the continue";
        ASSERT_TRUE(tap("ContinueBtn"));
        ASSERT_TRUE(advanceSeconds(2));
        ASSERT_EQ(figures.adsSeen, seen) << "a test ad showed without a network";
        ASSERT_TRUE(
            advanceUntil([&] { return pageShown(kFailPage); }, 9, "the fail page after the countdown"));
        ASSERT_TRUE(tap("LevelFailPage/RetryBtn"));
        ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 5, "the level again"));
    }
}

}  // namespace
}  // namespace journey
