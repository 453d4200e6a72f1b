/*
 * Checks that vibration requests are accepted whether or not the machine has a rumble device. The
 * first test turns device scanning off and compares the complete list of log lines that replace
 * the motor. The second scans for real and branches on what was found. Both create their LogLines
 * before the vibrator, so its output is captured from the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/LogText.h"
#include "platform/desktop/SdlVibrator.h"
#include "support/LogLines.h"

namespace {

using testing_support::LogLines;

TEST(SdlVibratorTest, WithoutADeviceRequestsBecomeLogLines) {
    LogLines log;
    platform::SdlVibrator vibrator(/*scanDevices=*/false);
    EXPECT_FALSE(vibrator.hasVibrator());
    vibrator.vibrate(200);
    vibrator.vibrate(0);  // nothing to do
    // The logged length counts only the on-times, every second entry: 100 + 150 = 250, without the
    // pauses 0 and 50. Repeat index -1 logs false, index 0 logs true.
    vibrator.vibratePattern({0, 100, 50, 150}, -1);
    vibrator.vibratePattern({0, 100}, 0);
    vibrator.cancel();
    const std::vector<std::string> want = {
        platform::LogText::vibrate(200),
        platform::LogText::vibratePattern(4, 250, false),
        platform::LogText::vibratePattern(2, 100, true),
    };
    EXPECT_EQ(log.lines, want);
}

TEST(SdlVibratorTest, ScanningWorksWithOrWithoutDevices) {
    LogLines log;
    platform::SdlVibrator vibrator;
    // This machine may or may not have a rumble device; either way requests are accepted.
    vibrator.vibrate(50);
    vibrator.cancel();
    if (!vibrator.hasVibrator()) {
        EXPECT_TRUE(vibrator.deviceName().empty());
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), platform::LogText::vibrate(50)),
                  log.lines.end());
    } else {
        EXPECT_FALSE(vibrator.deviceName().empty());
    }
}

}  // namespace
