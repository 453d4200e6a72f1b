// The buzzes a player feels through a level: a tick on each pin pulled and a double pulse on the
// win, nothing at all with the vibration switch off.
#include <gtest/gtest.h>

#include <algorithm>

#include "FlowTestSupport.h"
#include "feedback/Haptics.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/LevelScript.h"

namespace flow_test {
namespace {

using Kind = platform::FakeVibrator::Kind;

class HapticsTest : public FlowSceneTest {};

TEST_F(HapticsTest, PinPullsAndTheWinBuzzOnlyWithTheSwitchOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        relaunch();
        game::Prefs::set(game::SavedKeys::vibration, on);
        vibrator.clear();
        loadScene("MainGame_New");
        step();
        ASSERT_TRUE(winCurrentLevel());

        const auto& calls = vibrator.calls();
        if (!on) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        // Level 1 is won with one pin.
        const auto ticks =
            std::count(calls.begin(), calls.end(),
                       platform::FakeVibrator::Call{Kind::Vibrate, game::Haptics::kPinMilliseconds, {}, -1});
        EXPECT_EQ(ticks, 1);
        const platform::FakeVibrator::Call win{Kind::Pattern, 0, game::Haptics::winPattern(), -1};
        EXPECT_EQ(std::count(calls.begin(), calls.end(), win), 1) << "one cheer for the win";
    }
}

}  // namespace
}  // namespace flow_test
