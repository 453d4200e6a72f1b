// Losing as players lose: a failure offers the continue (its countdown, a rewarded video), the
// fail page's retry plays the level again, and after repeated failures the level can be skipped
// for a video. A level once lost is never won or paid in the same attempt (the invariants).
#include "Journey.h"

namespace journey {
namespace {

constexpr int kFailPage = 1;
constexpr int kPreFailPage = 8;

class WinsAndLosses : public Journey {
  protected:
    // The player loses the level and waits for what the failure offers.
    bool loseAndSeeTheContinue() {
        if (!loseLevel()) return false;
        if (!pageShown(kPreFailPage))
            return fail("level " + std::to_string(screen().level) +
                        "'s failure went straight to the fail page: no continue was offered");
        return true;
    }
    int countdown() { return std::atoi(text("PreFailPage/Seconds").c_str()); }
};

TEST_F(WinsAndLosses, RetriesAContinueForAVideoAndASkip) {
    ASSERT_TRUE(firstLaunchToLevelOne());
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(tap("MenuAdCloseBtn", 6));
    ASSERT_TRUE(nextLevel());
    ASSERT_EQ(screen().level, 2);
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 3, "level 2 in play"));

    // First loss: the pre-fail panel counts down; "no, thanks" goes to the fail page.
    ASSERT_TRUE(loseAndSeeTheContinue());
    ASSERT_TRUE(advanceSeconds(1));
    EXPECT_GE(countdown(), 3) << "the continue countdown runs from 5";
    ASSERT_TRUE(tap("NoThanksBtn"));
    ASSERT_TRUE(advanceUntil([&] { return pageShown(kFailPage); }, 3, "the fail page after no, thanks"));
    EXPECT_EQ(screen().savedProgress, 2);

    // Retry; second loss: the countdown runs out and the fail page follows by itself.
    ASSERT_TRUE(tap("LevelFailPage/RetryBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().level == 2 && screen().playing(); }, 5, "level 2 again"));
    ASSERT_TRUE(loseAndSeeTheContinue());
    ASSERT_TRUE(
        advanceUntil([&] { return pageShown(kFailPage); }, 9, "the fail page when the countdown ends"));

    // Retry; third loss: continue for a rewarded video watched to its end, and the level goes on.
    ASSERT_TRUE(tap("LevelFailPage/RetryBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().level == 2 && screen().playing(); }, 5, "level 2 again"));
    ASSERT_TRUE(loseAndSeeTheContinue());
    ASSERT_TRUE(tap("ContinueBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().fullScreenAd == "rewarded test video"; }, 3,
                             "the rewarded video of the continue"));
    EXPECT_TRUE(pageShown(kPreFailPage)) << "the failure waits under the video";
    ASSERT_TRUE(
        advanceUntil([&] { return screen().fullScreenAd.empty(); }, 7, "the video to run to its end"));
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 2, "the level going on after the video"));
    EXPECT_EQ(screen().level, 2);

    // Failures go on until the fail page offers the skip (from the third one on); the skip, paid
    // with a video, opens level 3.
    for (int failures = 0; !(pageShown(kFailPage) && screen().canTap("SkipBtn")); ++failures) {
        ASSERT_LT(failures, 3) << "no skip after repeated failures of level 2";
        if (!pageShown(kFailPage)) {
            ASSERT_TRUE(fromPausePage("RetryBtn"));
        }
        if (pageShown(kFailPage)) {
            ASSERT_TRUE(tap("LevelFailPage/RetryBtn"));
        }
        ASSERT_TRUE(
            advanceUntil([&] { return screen().level == 2 && screen().playing(); }, 5, "level 2 again"));
        ASSERT_TRUE(loseAndSeeTheContinue());
        ASSERT_TRUE(tap("NoThanksBtn"));
        ASSERT_TRUE(advanceUntil([&] { return pageShown(kFailPage); }, 3, "the fail page"));
        ASSERT_TRUE(advanceSeconds(1));
    }
    ASSERT_TRUE(tap("SkipBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().fullScreenAd == "rewarded test video"; }, 3,
                             "the rewarded video of the skip"));
    ASSERT_TRUE(advanceUntil([&] { return screen().level == 3 && screen().playing(); }, 10,
                             "level 3 after the skip"));
    EXPECT_EQ(screen().savedProgress, 3);
}

}  // namespace
}  // namespace journey
