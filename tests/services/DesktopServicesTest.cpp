// The desktop game services and reminder schedule kept in the data folder, and the desktop bridge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopPhoneBridge.h"
#include "support/LogLines.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that contents compare byte for byte. A file that cannot be opened gives an
// empty string rather than an error.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a service
// opens the folder. Existing contents are replaced.
void writeAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class DesktopServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs in parallel out of each other's folders. A
        // folder left by an earlier process that had the same id is removed first, so that old
        // files cannot be loaded.
        dir = fs::temp_directory_path() /
              ("pinfish-services-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    testing_support::LogLines log;
};

TEST_F(DesktopServicesTest, SignInFollowsTheSettingAndNothingIsKeptWhileSignedOut) {
    platform::DesktopGameServices failing(dir, false);
    // Starts as true so that the false below can only come from the callback, which has to run
    // before signIn returns.
    bool result = true;
    failing.signIn([&](bool ok) { result = ok; });
    EXPECT_FALSE(result);
    EXPECT_FALSE(failing.isSignedIn());
    failing.reportScore(10, "LB", [&](bool ok) { result = ok; });
    EXPECT_FALSE(result);
    EXPECT_FALSE(fs::exists(dir / "leaderboards.json"));

    // A second service on the same folder, this time allowed to sign in. The result is still false
    // here, so true shows that the silent path also answers before it returns.
    platform::DesktopGameServices working(dir, true);
    working.signInSilently([&](bool ok) { result = ok; });
    EXPECT_TRUE(result);
    EXPECT_TRUE(working.isSignedIn());
}

TEST_F(DesktopServicesTest, ScoresAndAchievementsRoundTripThroughTheDataFolder) {
    {
        // The inner block ends this service's life, so the one created after it can know only what
        // was written to the folder.
        platform::DesktopGameServices s(dir, true);
        s.signIn({});
        // The lower 80 comes after 120, so the best must stay at 120 while all three reports count
        // as submissions.
        for (long long score : {50, 120, 80}) s.reportScore(score, "LB1", {});
        s.reportProgress("ACH1", 100, {});
        s.reportProgress("ACH2", 40, {});
        s.reportProgress("ACH2", 20, {});  // progress never goes back
    }
    platform::DesktopGameServices again(dir, true);
    EXPECT_TRUE(again.loadError().empty());
    ASSERT_EQ(again.scores().size(), 1u);
    EXPECT_EQ(again.scores()[0].leaderboardId, "LB1");
    EXPECT_EQ(again.scores()[0].best, 120);
    EXPECT_EQ(again.scores()[0].submissions, 3);
    // ACH1 at 100 percent is unlocked. ACH2 keeps 40 after the later report of 20 and stays
    // locked.
    const auto a = again.achievements();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].id, "ACH1");
    EXPECT_TRUE(a[0].unlocked());
    EXPECT_EQ(a[1].percent, 40);
    EXPECT_FALSE(a[1].unlocked());
    // Signed in is per run.
    EXPECT_FALSE(again.isSignedIn());
}

TEST_F(DesktopServicesTest, AnUnreadableStoreGivesAClearErrorStartsEmptyAndKeepsTheFile) {
    struct Case {
        const char* file;
        std::string text;
    };
    // The texts fail in different ways: JSON cut off in the middle, an array where an object
    // belongs, a word where a number belongs, a percentage of 250, and text that is not JSON.
    const std::vector<Case> cases = {
        {"leaderboards.json", "{\"leaderboards\": {\"LB\": {\"best\": 5,"},
        {"leaderboards.json", "[1, 2]"},
        {"leaderboards.json", "{\"leaderboards\": {\"LB\": {\"best\": \"five\", \"submissions\": 1}}}"},
        {"achievements.json", "{\"achievements\": {\"A\": 250}}"},
        {"achievements.json", "not json at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        // The folder is emptied for each case, because a good file or a kept .bad file from the
        // case before could otherwise satisfy the checks.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeAll(dir / c.file, c.text);
        log.lines.clear();
        platform::DesktopGameServices s(dir, true);
        EXPECT_NE(s.loadError().find(c.file), std::string::npos) << s.loadError();
        EXPECT_TRUE(log.contains(c.file));
        EXPECT_TRUE(s.scores().empty());
        EXPECT_TRUE(s.achievements().empty());
        // The kept copy has the damaged file's name plus .bad and must hold the same bytes, so the
        // player's old data can still be recovered by hand.
        EXPECT_EQ(readAll(dir / (std::string(c.file) + ".bad")), c.text);
        // The next report writes a good file beside the kept one.
        s.signIn({});
        // This report is stored only because of the sign-in just before it; a signed-out service
        // keeps nothing.
        s.reportScore(7, "LB", {});
        s.reportProgress("A", 100, {});
        platform::DesktopGameServices again(dir, true);
        EXPECT_TRUE(again.loadError().empty()) << again.loadError();
        ASSERT_EQ(again.scores().size(), 1u);
        EXPECT_EQ(again.scores()[0].best, 7);
    }
}

TEST_F(DesktopServicesTest, TheScreensAreHandedToTheGame) {
    platform::DesktopGameServices s(dir, true);
    std::vector<platform::GameServices::Screen> shown;
    // No sign-in happens in this test: the requests reach the callback whether or not the player
    // is signed in, in the order they were made.
    s.setInGameScreens([&](platform::GameServices::Screen screen) { shown.push_back(screen); });
    s.showAchievements();
    s.showLeaderboards();
    EXPECT_EQ(shown, (std::vector{platform::GameServices::Screen::Achievements,
                                  platform::GameServices::Screen::Leaderboards}));
}

// Adds a clock that the tests move by hand, so due times can be compared to the second and hours
// can pass without waiting.
class DesktopNotificationsTest : public DesktopServicesTest {
  protected:
    std::int64_t now = 1'800'000'000;
    // The function captures the fixture and reads now on each call, so changing now also moves
    // time for services that already exist. It must not be called after the fixture is gone.
    platform::DesktopNotifications::Now clock() {
        return [this] { return now; };
    }
    // Sets only the fields the tests vary. The rest keep the defaults of Reminder, which the
    // round-trip test relies on when it expects the heart icon, app_icon, sound and lights.
    static platform::Reminder reminder(int id, double hours, std::string message) {
        platform::Reminder r;
        r.id = id;
        r.delayHours = hours;
        r.title = "Pinfish";
        r.message = std::move(message);
        return r;
    }
};

TEST_F(DesktopNotificationsTest, TheScheduleRoundTripsWithEveryField) {
    {
        platform::DesktopNotifications n(dir, clock());
        std::string error;
        // The 24 hour reminder is scheduled before the 3 hour one, so finding id 7 first later
        // shows that the list is ordered by due time and not by insertion.
        auto r = reminder(42, 24, " tomorrow");
        r.vibrate = false;
        // These fractions have exact binary forms, so the colour can be compared with plain
        // equality after its trip through the file.
        r.smallIconColor = {0.25f, 0.5f, 0, 0.75f};
        r.ticker = "T";
        ASSERT_TRUE(n.schedule(r, error)) << error;
        ASSERT_TRUE(n.schedule(reminder(7, 3, " soon"), error)) << error;
    }
    platform::DesktopNotifications again(dir, clock());
    EXPECT_TRUE(again.loadError().empty());
    const auto s = again.scheduled();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].reminder.id, 7);  // soonest first
    EXPECT_EQ(s[0].dueUnixSeconds, now + 3 * 3600);
    const auto& r = s[1].reminder;
    EXPECT_EQ(s[1].dueUnixSeconds, now + 24 * 3600);
    EXPECT_EQ(r.id, 42);
    EXPECT_EQ(r.title, "Pinfish");
    EXPECT_EQ(r.message, " tomorrow");
    EXPECT_FALSE(r.vibrate);
    EXPECT_TRUE(r.sound && r.lights);
    EXPECT_EQ(r.smallIcon, "heart");
    EXPECT_EQ(r.smallIconColor, (engine::Color{0.25f, 0.5f, 0, 0.75f}));
    EXPECT_EQ(r.ticker, "T");
    EXPECT_EQ(r.largeIcon, "app_icon");

    again.cancelAll();
    // A new instance reads the folder again, which shows that cancelling also changed the saved
    // schedule and not just the list in memory.
    EXPECT_TRUE(platform::DesktopNotifications(dir, clock()).scheduled().empty());
}

TEST_F(DesktopNotificationsTest, DueRemindersAreTakenOnceAndTheRestStay) {
    platform::DesktopNotifications n(dir, clock());
    std::string error;
    ASSERT_TRUE(n.schedule(reminder(1, 3, " a"), error));
    ASSERT_TRUE(n.schedule(reminder(2, 24, " b"), error));
    EXPECT_TRUE(n.takeDue().empty());
    // Moves time to exactly the first due second, so a reminder whose due time equals the clock
    // must already count as due.
    now += 3 * 3600;
    const auto due = n.takeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].reminder.id, 1);
    EXPECT_TRUE(n.takeDue().empty());
    // Loading the folder afresh shows that taking a reminder also removes it from the saved
    // schedule, so a restart cannot deliver it twice.
    const auto left = platform::DesktopNotifications(dir, clock()).scheduled();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].reminder.id, 2);
}

TEST_F(DesktopNotificationsTest, RemindersThatFellDueWhileTheGameWasClosedAreDroppedNotShown) {
    {
        platform::DesktopNotifications n(dir, clock());
        std::string error;
        ASSERT_TRUE(n.schedule(reminder(1, 3, " missed"), error));
        ASSERT_TRUE(n.schedule(reminder(2, 5, " while running"), error));
        ASSERT_TRUE(n.schedule(reminder(3, 24, " later"), error));
    }
    // At four hours reminder 1, due at three, is overdue when the schedule loads and is dropped.
    // Reminders 2 and 3, due at 5 and 24 hours, stay. One more hour then makes reminder 2 due in
    // the running game, so it is delivered.
    now += 4 * 3600;  // the next launch, after the first one was due
    platform::DesktopNotifications next(dir, clock());
    EXPECT_TRUE(next.takeDue().empty());
    ASSERT_EQ(next.scheduled().size(), 2u);
    now += 3600;
    const auto due = next.takeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].reminder.id, 2);
    const auto left = platform::DesktopNotifications(dir, clock()).scheduled();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].reminder.id, 3);
}

TEST_F(DesktopNotificationsTest, BadDelaysAreRefusedWithAReason) {
    platform::DesktopNotifications n(dir, clock());
    // One delay lies in the past, and the other is 3.6e12 seconds, more than a hundred thousand
    // years. A refusal has to fill in the error text and leave the schedule as it was.
    for (double hours : {-1.0, 1e9}) {
        std::string error;
        EXPECT_FALSE(n.schedule(reminder(1, hours, " x"), error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(n.scheduled().empty());
}

TEST_F(DesktopNotificationsTest, ACorruptScheduleGivesAClearErrorStartsEmptyAndKeepsTheFile) {
    // The texts are JSON cut off in the middle, an entry with an id but no other fields, and an
    // object without the reminders list. The last one is valid JSON but still counts as corrupt.
    for (const std::string text : {"{\"reminders\": [", "{\"reminders\": [{\"id\": 1}]}", "{}"}) {
        SCOPED_TRACE(text);
        writeAll(dir / "reminders.json", text);
        log.lines.clear();
        platform::DesktopNotifications n(dir, clock());
        EXPECT_NE(n.loadError().find("reminders.json"), std::string::npos);
        EXPECT_TRUE(log.contains("reminders.json"));
        EXPECT_TRUE(n.scheduled().empty());
        // The .bad file is not removed between passes, so from the second pass on this also shows
        // that a newer damaged file replaces the one kept earlier.
        EXPECT_EQ(readAll(dir / "reminders.json.bad"), text);
        std::string error;
        EXPECT_TRUE(n.schedule(reminder(5, 1, " ok"), error)) << error;
        EXPECT_EQ(platform::DesktopNotifications(dir, clock()).scheduled().size(), 1u);
        fs::remove(dir / "reminders.json");
    }
}

TEST(DesktopPhoneBridgeTest, PagesAndToastsGoToTheGameAndLeavingEndsTheRun) {
    testing_support::LogLines log;
    int quits = 0;
    platform::DesktopPhoneBridge bridge([&] { ++quits; });
    std::vector<std::string> seen;
    bridge.setInGamePages({.show =
                               [&](platform::PhoneBridge::Page p, const std::string& link) {
                                   seen.push_back(
                                       (p == platform::PhoneBridge::Page::Exit ? "exit " : "more ") + link);
                               },
                           .hide = [&] { seen.push_back("hide"); },
                           .toast = [&](const std::string& t) { seen.push_back("toast " + t); }});
    bridge.SetToastObj();
    // Preloading only stores the link. It adds nothing to seen, whose first entry comes from
    // showExitView.
    bridge.LoadDummyExitView("https://e.example/exit");
    bridge.showExitView("", "app");  // the preloaded link when none is given
    EXPECT_EQ(bridge.shownPage(), platform::PhoneBridge::Page::Exit);
    bridge.hideWebView();
    bridge.showMoreGamesView("https://m.example/more", "app");
    bridge.ShowToastMessage("hello");
    EXPECT_EQ(seen, (std::vector<std::string>{"exit https://e.example/exit", "hide",
                                              "more https://m.example/more", "toast hello"}));
    // Showing and hiding the exit page does not end the run by itself; the quit callback waits for
    // leaveGame.
    EXPECT_EQ(quits, 0);
    bridge.leaveGame();
    EXPECT_EQ(quits, 1);
}

}  // namespace
