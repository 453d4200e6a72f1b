// The whole game as one player plays it: level 1 to level 40 by each level's own winning script,
// over two launches (the second one has the ads on), with what comes up on the way dealt with as a
// player does (prompts declined, ads closed by their buttons, rewarded videos watched), to the end
// page and from there to the level map.
#include "Journey.h"

namespace journey {
namespace {

constexpr int kLevels = 40;
constexpr int kCompletePage = 2;
constexpr int kEndPage = 9;
// The first launch ends after this level; the second one plays on from the next.
constexpr int kFirstLaunchLevels = 20;

class WholeGame : public Journey {};

TEST_F(WholeGame, EveryLevelToTheEndPage) {
    ASSERT_TRUE(firstLaunchToLevelOne());
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(screen().level, level);
        ASSERT_TRUE(playLevelScript("winScript"));
        ASSERT_TRUE(advanceUntilPast([&] { return pageShown(kCompletePage) && screen().level == level; }, 40,
                                     "level " + std::to_string(level) + "'s complete page"));
        if (level == kLevels) break;
        ASSERT_TRUE(nextLevel());
        if (level == kFirstLaunchLevels) {
            // The player leaves and comes back: the launch goes straight to the saved level.
            quit();
            ASSERT_TRUE(launch());
            ASSERT_TRUE(advanceUntilPast([&] { return screen().scene == "MainGame_New" && pageShown(0); }, 20,
                                         "the second launch's level"));
        }
        ASSERT_TRUE(advanceUntilPast([&] { return screen().playing(); }, 5, "the next level in play"));
    }
    // The last level's NEXT leads to the end page, whose map button opens the level map with every
    // level open.
    ASSERT_TRUE(advanceUntilPast([&] { return screen().canTap("NextBtn"); }, 20, "the last NEXT"));
    ASSERT_TRUE(tap("LevelCompletePage/NextBtn"));
    ASSERT_TRUE(advanceUntilPast([&] { return pageShown(kEndPage); }, 5, "the end page"));
    ASSERT_TRUE(advanceUntil([&] { return !pageShown(kCompletePage); }, 3, "the complete page to go"));
    ASSERT_TRUE(tap("GameEndPage/EndMapBtn"));
    ASSERT_TRUE(advanceUntilPast([&] { return screen().scene == "Menu" && screen().canTap("Level40"); }, 8,
                                 "the level map with level 40 open"));
    EXPECT_GE(figures.adsSeen, 1) << "the second launch shows ads at their turns";
    EXPECT_EQ(figures.adsSeen, figures.adsClosed);
}

}  // namespace
}  // namespace journey
