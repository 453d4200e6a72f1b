// A fresh install, headless, wins levels 1 to 4 by their own pins and taps next: the fourth complete
// ends the first boss cycle, so level 5 opens with the boss banner. The game binary replays the run
// and its frames show the banner above the puzzle: the play area looks the same with it as after
// it has gone, and it is gone two seconds later.
#include <gtest/gtest.h>

#include <string>

#include "FlowTestSupport.h"
#include "engine/core/Engine.h"
#include "state/LevelPlayState.h"
#include "support/Picture.h"

namespace flow_test {
namespace {

using testing_support::Picture;

constexpr int kBossCycle = 4;
constexpr int kPlayTop = 250;      // canvas rows above this are the level's display, never its puzzle
constexpr int kPlayBottom = 1640;  // and below this the fish and sound buttons

// Share of the pixels of rows y0..y1 (canvas) that differ between two pictures of one size.
double differingRows(const Picture& a, const Picture& b, int y0, int y1) {
    const int r0 = y0 * a.h / Picture::kCanvasHeight, r1 = y1 * a.h / Picture::kCanvasHeight;
    int differing = 0;
    for (int y = r0; y < r1; ++y)
        for (int x = 0; x < a.w; ++x) differing += !testing_support::nearColour(a.at(x, y), b.at(x, y), 24);
    return double(differing) / double((r1 - r0) * a.w);
}

class BossBannerRunTest : public FlowSceneTest {};

TEST_F(BossBannerRunTest, TheBossLevelOpensWithABannerAboveThePuzzle) {
    loadScene("MainGame_New");
    for (int level = 1; level <= kBossCycle; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(recordWinCurrentLevel());
        advanceSeconds(3.0);  // the boss row has its dots by then
        ASSERT_TRUE(recordNextLevel());
    }
    ASSERT_TRUE(advanceUntil([this] { return shown("BossIntro"); }, 3.0)) << "the boss level's banner";
    EXPECT_TRUE(game::LevelPlayState::isBossLevel);
    const double shownAt = engine().clock().unscaledTime();
    const double bannerShot = shownAt + 0.8;  // well inside its two seconds
    const double afterShot = shownAt + 2.6;
    advanceSeconds(2.8);
    EXPECT_FALSE(shown("BossIntro")) << "two seconds, then it goes";

    Replay replay("boss-banner");
    const auto bannerFile = replay.dataDir / "banner.png";
    const auto afterFile = replay.dataDir / "after.png";
    ASSERT_TRUE(replay.run("MainGame_New", recordedScript, afterShot + 0.2,
                           {"--screenshot", std::to_string(bannerShot) + ":" + bannerFile.string(),
                            "--screenshot", std::to_string(afterShot) + ":" + afterFile.string()}))
        << replay.error;
    const Picture banner = Picture::load(bannerFile);
    const Picture after = Picture::load(afterFile);
    ASSERT_FALSE(banner.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_GT(differingRows(banner, after, 0, kPlayTop), 0.25) << "the banner is on screen";
    EXPECT_LT(differingRows(banner, after, kPlayTop, kPlayBottom), 0.03) << "the puzzle is not covered";
    EXPECT_GT(banner.coloursAround(540, 130, 200), 8u) << "a drawn banner with its words";
}

}  // namespace
}  // namespace flow_test
