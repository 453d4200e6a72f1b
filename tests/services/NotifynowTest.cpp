// The come-back reminder series: scheduled once per install, the saved position moving only on
// what the service accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "services/ReminderSeries.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"

namespace {

using game::Prefs;
using game::ReminderSeries;
namespace keys = game::SavedKeys;

// Text i carries its own index, so an expected message such as "come back 2" also proves which
// reminder was scheduled. With n = 0 the list is empty.
std::vector<std::string> texts(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("come back " + std::to_string(i));
    return out;
}

// A test plays several app starts by calling launch() more than once. The saved position and stop
// flag carry over between those calls, so a second launch sees what the first one left.
class NotifynowTest : public services_test::ServicesFixture {
  protected:
    // One scene load's reminder object.
    ReminderSeries* launch(int textCount) {
        // The texts are set in the setup callback because the series schedules during make: the
        // tests read the results straight after launch(), without stepping the world.
        return make<ReminderSeries>([&](ReminderSeries& n) { n.AllNotificationTexts = texts(textCount); },
                                    "Reminders");
    }
};

TEST_F(NotifynowTest, FirstLaunchSchedulesTheWholeSeriesAndLaterLaunchesLeaveIt) {
    game::ServiceSettings settings;
    settings.productName = "Pinfish Test";
    game::ServiceSettings::override(settings);
    auto* n = launch(9);
    EXPECT_EQ(ReminderSeries::instance(), n);
    EXPECT_EQ(reminders.cancelCalls, 1);
    // ASSERT rather than EXPECT, since the loop below indexes accepted up to 8.
    ASSERT_EQ(reminders.accepted.size(), 9u);
    // Hours after the launch, one per reminder position, in rising order.
    const std::vector<double> delays = {3, 24, 48, 72, 120, 168, 360, 528, 720};
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const auto& r = reminders.accepted[i];
        EXPECT_EQ(r.delayHours, delays[i]);
        // The message has a leading space that the source text lacks: "come back 0" is sent as "
        // come back 0".
        EXPECT_EQ(r.message, " come back " + std::to_string(i));
        EXPECT_EQ(r.title, "Pinfish Test");
        EXPECT_GE(r.id, 0);
        // The largest 32-bit signed value is itself excluded, so an id lies in 0 to 2147483646.
        EXPECT_LT(r.id, 2147483647);
        EXPECT_TRUE(r.sound && r.vibrate && r.lights);
        EXPECT_EQ(r.smallIcon, "heart");
        EXPECT_EQ(r.smallIconColor, (engine::Color{0, 0.5f, 0, 1}));
        EXPECT_EQ(r.ticker, "Ticker");
        EXPECT_EQ(r.largeIcon, "app_icon");
    }
    EXPECT_EQ(log.count(game::LogText::reminderSent), 9);
    EXPECT_EQ(log.count(game::LogText::remindersCancelled), 1);
    // The saved position is the index of the next reminder to schedule. After nine acceptances it
    // is 9, which equals the number of texts, and that sets the stop flag checked next.
    EXPECT_EQ(Prefs::get(keys::Notificationtimerindex), 9);
    EXPECT_EQ(Prefs::get(keys::Stopnotification), 1);

    // With the stop flag saved as 1, a launch makes neither a cancel nor a schedule call, so both
    // counts stay at their first-launch values.
    for (int later = 0; later < 2; ++later) launch(9);
    EXPECT_EQ(reminders.scheduleCalls, 9) << "a later launch scheduled again";
    EXPECT_EQ(reminders.cancelCalls, 1) << "a later launch cancelled the series";
    EXPECT_EQ(reminders.accepted.size(), 9u);
}

TEST_F(NotifynowTest, MoreTextsThanDelaysSchedulesOnlyAsManyAsTheDelaysAndNeverCompletes) {
    launch(12);
    EXPECT_EQ(reminders.accepted.size(), 9u);
    EXPECT_EQ(Prefs::get(keys::Notificationtimerindex), 9);
    // The position stops at 9, where the delays end. That is below the 12 texts, so the series
    // doesn't count as complete and the flag stays 0.
    EXPECT_EQ(Prefs::get(keys::Stopnotification), 0);

    // Nothing is left to schedule, so the next launch keeps what is scheduled.
    launch(12);
    EXPECT_EQ(reminders.scheduleCalls, 9);
    EXPECT_EQ(reminders.cancelCalls, 1);
    EXPECT_EQ(reminders.accepted.size(), 9u);
}

TEST_F(NotifynowTest, ARefusedReminderDoesNotMoveThePosition) {
    // A refusal doesn't end the loop: all nine passes still call the service, but each one offers
    // reminder 0 because the position stays at 0.
    reminders.refuseAll = true;
    launch(9);
    EXPECT_EQ(reminders.scheduleCalls, 9);
    EXPECT_TRUE(reminders.accepted.empty());
    EXPECT_EQ(Prefs::get(keys::Notificationtimerindex), 0);
    EXPECT_EQ(Prefs::get(keys::Stopnotification), 0);
    EXPECT_EQ(log.count(game::LogText::reminderFailed), 9);
}

TEST_F(NotifynowTest, AfterOneRefusalTheSameReminderIsTriedAgainAndTheNextLaunchFinishes) {
    // Calls are counted from 1, so this refuses the third schedule call, the one that offers
    // reminder 2.
    reminders.refuseCalls = {3};
    launch(9);
    // Passes 1 and 2 took reminders 0 and 1, pass 3 was refused, passes 4 to 9 took 2 to 7.
    ASSERT_EQ(reminders.accepted.size(), 8u);
    EXPECT_EQ(reminders.accepted[2].message, " come back 2");
    // Nine passes with one refusal accept eight reminders, so the last one taken is index 7 with
    // delay 528. Index 8 is left for the next launch.
    EXPECT_EQ(reminders.accepted[7].delayHours, 528);
    EXPECT_EQ(Prefs::get(keys::Notificationtimerindex), 8);
    EXPECT_EQ(Prefs::get(keys::Stopnotification), 0);

    launch(9);
    // The unfinished series makes the second launch cancel again before it schedules. The accepted
    // list then holds just the reminder taken in this launch.
    EXPECT_EQ(reminders.cancelCalls, 2);
    ASSERT_EQ(reminders.accepted.size(), 1u);
    EXPECT_EQ(reminders.accepted[0].message, " come back 8");
    EXPECT_EQ(reminders.accepted[0].delayHours, 720);
    EXPECT_EQ(Prefs::get(keys::Notificationtimerindex), 9);
    EXPECT_EQ(Prefs::get(keys::Stopnotification), 1);
}

TEST_F(NotifynowTest, FewerTextsThanDelaysUseTheFirstDelays) {
    launch(3);
    ASSERT_EQ(reminders.accepted.size(), 3u);
    // Text i pairs with delay i, so the third text gets 48 hours. The position then reaches 3, the
    // number of texts, and the series is complete.
    EXPECT_EQ(reminders.accepted[2].delayHours, 48);
    EXPECT_EQ(Prefs::get(keys::Stopnotification), 1);
}

TEST_F(NotifynowTest, WithoutTextsOnlyTheOldScheduleIsCancelled) {
    launch(0);
    EXPECT_EQ(reminders.cancelCalls, 1);
    EXPECT_EQ(reminders.scheduleCalls, 0);
    // The flag stays 0 although position 0 equals the text count of 0: an empty list isn't
    // recorded as a finished series.
    EXPECT_EQ(Prefs::get(keys::Stopnotification), 0);
}

TEST_F(NotifynowTest, WithoutAServiceNothingIsSavedAsScheduled) {
    // Just the notifications pointer is replaced by null; the rest of the fixture's services stay.
    // The launch has to get through without a service and leave both saved values at 0, so that a
    // later launch can still schedule.
    app::InstalledServices noService{[](app::Services& s) { s.notifications = nullptr; }};
    launch(9);
    EXPECT_EQ(Prefs::get(keys::Notificationtimerindex), 0);
    EXPECT_EQ(Prefs::get(keys::Stopnotification), 0);
}

}  // namespace
