/*
 * Checks that the static Vibration calls go to the vibrator installed in the services at that
 * moment, and are dropped when there is none. The tests install a recording fake through an
 * InstalledServices object, whose lifetime bounds the installation, and compare what the fake
 * recorded.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Services.h"
#include "feedback/Vibration.h"
#include "platform/FakeVibrator.h"
#include "platform/Vibrator.h"

namespace {

using game::Vibration;
using Kind = platform::FakeVibrator::Kind;

class VibrationTest : public ::testing::Test {
  protected:
    platform::FakeVibrator fake;
};

// A set without a vibrator over one with it: the calls reach no vibrator, the one below included,
// until that set is gone again.
TEST_F(VibrationTest, WithoutAVibratorEveryCallGoesNowhere) {
    app::InstalledServices below{{.vibrator = &fake}};
    {
        app::InstalledServices none{[](app::Services& s) { s.vibrator = nullptr; }};
        EXPECT_FALSE(Vibration::HasVibrator());
        Vibration::Vibrate(200);
        Vibration::Vibrate();
        Vibration::Vibrate({0, 100, 50, 100}, 0);
        Vibration::Cancel();
        EXPECT_TRUE(fake.calls().empty());
    }
    EXPECT_TRUE(Vibration::HasVibrator());
    Vibration::Vibrate(200);
    EXPECT_EQ(fake.vibrations(), std::vector<std::int64_t>{200});
}

TEST_F(VibrationTest, CallsReachThePlatformVibratorAsAsked) {
    // An optional lets reset() take the services down mid-test while the fake lives on to be
    // counted.
    std::optional<app::InstalledServices> services;
    services.emplace(app::Services{.vibrator = &fake});
    EXPECT_TRUE(Vibration::HasVibrator());
    Vibration::Vibrate(Vibration::kShortMilliseconds);
    Vibration::Vibrate();
    Vibration::Vibrate({0, 100, 50, 100}, 2);
    Vibration::Cancel();
    // Compared whole and in order; fields a call has no use for hold 0, empty and -1.
    const std::vector<platform::FakeVibrator::Call> want = {
        {Kind::Vibrate, 200, {}, -1},
        {Kind::Vibrate, Vibration::kDefaultMilliseconds, {}, -1},
        {Kind::Pattern, 0, {0, 100, 50, 100}, 2},
        {Kind::Cancel, 0, {}, -1},
    };
    EXPECT_EQ(fake.calls(), want);

    // The fake stays installed here, so the false comes from its own answer and not from a null
    // pointer.
    fake.setPresent(false);
    EXPECT_FALSE(Vibration::HasVibrator());
    services.reset();
    Vibration::Vibrate(200);
    EXPECT_EQ(fake.calls().size(), want.size()) << "an unset vibrator is no longer reached";
}

}  // namespace
