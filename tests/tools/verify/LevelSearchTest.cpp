// The search over a fake level's table of outcomes, one play at a time: where it stops, and which
// longer orders take their shorter order's outcome without a play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeLevels.h"
#include "verify/ProcessPool.h"

namespace {

using namespace verify_test;

std::vector<std::string> playedOf(const FakeLevels& fake, const std::string& map) {
    std::vector<std::string> labels;
    for (const auto& entry : fake.played)
        if (entry.rfind(map + " ", 0) == 0) labels.push_back(entry.substr(map.size() + 1));
    return labels;
}

TEST(LevelSearch, StopsAtTheFirstOrdersThatHoldAThreeStarWinAndALoss) {
    struct Case {
        const char* name;
        std::map<std::string, app::LevelOutcome> outcomes;
        std::vector<std::string> played;
        std::string best, loss;
    };
    const std::vector<std::string> scripts = {"winScript", "loseScript"};
    // Both scripts are played before any order, so each expected list starts with them.
    auto with = [&](std::vector<std::string> orders) {
        orders.insert(orders.begin(), scripts.begin(), scripts.end());
        return orders;
    };
    // Orders are tried by length, and within a length in the order of the tappables. In the last
    // case A's win comes at 5 s, after the second tap at 2.8 s, so its longer orders are played
    // too: 3 singles, 6 pairs and the first triple, 10 orders after the 2 scripts.
    const std::vector<Case> cases = {
        {"a win and a loss among the singles",
         {{"A@1.3", wonAt(3, 5)}, {"B@1.3", failedAt(3)}},
         with({"A@1.3", "B@1.3"}),
         "A@1.3",
         "B@1.3"},
        {"a 2-star win goes on to a 3-star one",
         {{"A@1.3", wonAt(2, 5)}, {"B@1.3", failedAt(3)}, {"C@1.3", wonAt(3, 6)}},
         with({"A@1.3", "B@1.3", "C@1.3"}),
         "C@1.3",
         "B@1.3"},
        {"a loss before the win",
         {{"A@1.3", failedAt(3)}, {"B@1.3", wonAt(3, 5)}},
         with({"A@1.3", "B@1.3"}),
         "B@1.3",
         "A@1.3"},
        // An order that stops short of every tappable and leaves the level unfinished is no loss:
        // the player could still tap. The first full order that ends so is.
        {"stuck only once everything is tapped",
         {{"A@1.3", wonAt(3, 5)}},
         with({"A@1.3", "B@1.3", "C@1.3", "A@1.3,B@2.8", "A@1.3,C@2.8", "B@1.3,A@2.8", "B@1.3,C@2.8",
               "C@1.3,A@2.8", "C@1.3,B@2.8", "A@1.3,B@2.8,C@4.3"}),
         "A@1.3",
         "A@1.3,B@2.8,C@4.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLevels fake;
        FakeLevel& level = fake.levels["Three.tmj"];
        level.tappables = {"A", "B", "C"};
        level.outcomes = c.outcomes;
        // The scripts already hold a 3-star win and a loss, yet the search goes on to the orders.
        // In each case an order equals the script's stars and ends before its 8 s, and that order
        // is the one reported as best.
        level.outcomes["winScript"] = wonAt(3, 8);
        level.outcomes["loseScript"] = failedAt(4);
        // With one play at a time the list of plays is exactly the order in which the search asks
        // for them.
        InlineRunner runner(1, InlineRunner::Ends::oldestFirst);
        const auto searched = search(fake, {"Three.tmj"}, runner);
        ASSERT_EQ(searched.size(), 1u);
        EXPECT_EQ(playedOf(fake, "Three.tmj"), c.played);
        EXPECT_EQ(searched[0].best, c.best);
        EXPECT_EQ(searched[0].loss, c.loss);
        EXPECT_TRUE(searched[0].faults.empty()) << searched[0].line;
    }
}

// Pin then Spare: the second tap comes at 2.8 s. Played, Pin@1.3,Spare@2.8 would win 3 stars.
TEST(LevelSearch, ALongerOrderTakesTheOutcomeOfAShorterOneThatEndedBeforeItsLastTap) {
    struct Case {
        const char* name;
        std::optional<app::LevelOutcome> pin;  // nullopt: nothing happens
        bool longerPlayed;
        std::string best;
    };
    // The limit is one frame, 1/60 s or about 0.017 s, before the tap at 2.8 s. An end at 2.78 s
    // is 0.02 s early, so the longer order is taken from the shorter one; at 2.79 s it is only
    // 0.01 s early, so the order is played.
    const std::vector<Case> cases = {
        {"failed well before", failedAt(2.0), false, "winScript"},
        {"failed more than a frame before", failedAt(2.78), false, "winScript"},
        {"failed within the frame of the tap", failedAt(2.79), true, "Pin@1.3,Spare@2.8"},
        {"failed after the tap", failedAt(3.5), true, "Pin@1.3,Spare@2.8"},
        {"won before", wonAt(2, 2.0), false, "Pin@1.3"},
        {"held on the pause page", pausedAt(2.0), false, "winScript"},
        {"nothing happened", std::nullopt, true, "Pin@1.3,Spare@2.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLevels fake;
        FakeLevel& level = fake.levels["Spare.tmj"];
        level.tappables = {"Pin", "Spare"};
        // The only 3-star win sits in the longer order, so `best` shows whether that order was
        // played. The script's 2 stars are what remains when it was not and Pin did not win.
        level.outcomes = {{"winScript", wonAt(2, 8)},
                          {"loseScript", failedAt(4)},
                          {"Pin@1.3,Spare@2.8", wonAt(3, 6)},
                          {"Spare@1.3,Pin@2.8", failedAt(5)}};
        // Without a row the play of Pin alone runs to its end with nothing happening.
        if (c.pin) level.outcomes["Pin@1.3"] = *c.pin;
        InlineRunner runner(1, InlineRunner::Ends::oldestFirst);
        const auto searched = search(fake, {"Spare.tmj"}, runner);
        ASSERT_EQ(searched.size(), 1u);
        const auto played = playedOf(fake, "Spare.tmj");
        EXPECT_EQ(std::count(played.begin(), played.end(), "Pin@1.3,Spare@2.8"), c.longerPlayed ? 1 : 0);
        // Of the two pairs only one starts with Pin, so at most one order can be taken over.
        EXPECT_EQ(searched[0].known, c.longerPlayed ? 0 : 1);
        // Orders taken over do not count as plays, while the scripts do: 2 scripts and 4 orders
        // make 6 plays, or 5 when one order is taken over.
        EXPECT_EQ(searched[0].plays, int(played.size()));
        EXPECT_EQ(searched[0].best, c.best) << searched[0].line;
        EXPECT_EQ(searched[0].line.find("longer orders ended as their shorter one") != std::string::npos,
                  !c.longerPlayed)
            << searched[0].line;
    }
}

// What an order takes from its shorter one, it passes on to its own longer orders.
TEST(LevelSearch, EveryOrderThatStartsWithAnEarlyFailIsTakenWithoutAPlay) {
    FakeLevels fake;
    FakeLevel& level = fake.levels["Door.tmj"];
    level.tappables = {"Door", "Lava", "Water"};
    // The door fails at 1.5 s, before the second tap at 2.8 s. Its two pairs take that fail, and
    // its two triples take it from the pairs.
    level.outcomes = {{"winScript", wonAt(3, 8)}, {"loseScript", failedAt(4)}, {"Door@1.3", failedAt(1.5)}};
    InlineRunner runner(1, InlineRunner::Ends::oldestFirst);
    const auto searched = search(fake, {"Door.tmj"}, runner);
    ASSERT_EQ(searched.size(), 1u);
    // Nothing else wins or fails: every order is in the verdict, four of them start with the door.
    EXPECT_EQ(searched[0].known, 4) << searched[0].line;
    for (const auto& label : playedOf(fake, "Door.tmj")) EXPECT_NE(label.rfind("Door@1.3,", 0), 0u) << label;
    // Two scripts, and 3 singles + 6 pairs + 6 triples = 15 orders, less the 4 taken over: 13
    // plays.
    EXPECT_EQ(searched[0].plays, 2 + 15 - 4);
    EXPECT_EQ(searched[0].loss, "Door@1.3");
}

}  // namespace

namespace {

using namespace verify_test;

// Levels whose searches stop early, take orders from shorter ones, run through every order, or
// cannot start; the plays after a level's verdict end in a different order with each runner.
FakeLevels mixedLevels() {
    FakeLevels fake;
    // One play at a time, the search stops after B and never plays C. With more at once C may have
    // ended as well, and its fail at 2 s, earlier than B's at 3 s, must not change the report.
    FakeLevel& three = fake.levels["Three.tmj"];
    three.tappables = {"A", "B", "C"};
    three.outcomes = {{"winScript", wonAt(3, 8)},
                      {"loseScript", failedAt(4)},
                      {"A@1.3", wonAt(3, 5)},
                      {"B@1.3", failedAt(3)},
                      {"C@1.3", failedAt(2)}};
    FakeLevel& door = fake.levels["Door.tmj"];
    door.tappables = {"Door", "Lava", "Water", "Bomb"};
    door.outcomes = {{"winScript", wonAt(3, 9)},
                     {"loseScript", failedAt(4)},
                     {"Door@1.3", failedAt(1.5)},
                     {"Lava@1.3,Water@2.8", wonAt(3, 7)}};
    // No order wins, so no 3-star win ends the search early and all four orders are needed.
    FakeLevel& stuck = fake.levels["Stuck.tmj"];
    stuck.tappables = {"Pin", "Spare"};
    stuck.outcomes = {{"winScript", wonAt(2, 8)}, {"loseScript", failedAt(4)}};
    return fake;
}

TEST(LevelSearch, TheReportDoesNotDependOnHowManyPlaysRunAtOnceNorOnWhichEndsFirst) {
    // Gone.tmj is in no table, so reading its scripts fails; it stands between the others to show
    // that they are still searched and reported in their places.
    const std::vector<std::string> maps = {"Three.tmj", "Door.tmj", "Gone.tmj", "Stuck.tmj"};
    FakeLevels sequential = mixedLevels();
    InlineRunner one(1, InlineRunner::Ends::oldestFirst);
    const auto expected = search(sequential, maps, one);
    ASSERT_EQ(expected.size(), maps.size());

    struct Case {
        const char* name;
        std::unique_ptr<verify::JobRunner> runner;
    };
    // Filled by push_back because an initializer list would copy its elements, and a unique_ptr
    // cannot be copied.
    std::vector<Case> cases;
    cases.push_back(
        {"2 at once, newest first", std::make_unique<InlineRunner>(2, InlineRunner::Ends::newestFirst)});
    cases.push_back(
        {"all at once, newest first", std::make_unique<InlineRunner>(100, InlineRunner::Ends::newestFirst)});
    cases.push_back(
        {"all at once, oldest first", std::make_unique<InlineRunner>(100, InlineRunner::Ends::oldestFirst)});
    // A play in a child process adds to that child's copy of `played`, so this test compares the
    // reports and not the recorded plays.
    cases.push_back({"1 child process", std::make_unique<verify::ProcessPool>(1)});
    cases.push_back({"6 child processes", std::make_unique<verify::ProcessPool>(6)});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each runner gets fresh levels, so nothing recorded under one runner reaches the next.
        FakeLevels fake = mixedLevels();
        const auto searched = search(fake, maps, *c.runner);
        ASSERT_EQ(searched.size(), maps.size());
        // Comparing by index also demands that the reports come in the order of `maps`, however
        // the plays of different levels overlap.
        for (std::size_t i = 0; i < maps.size(); ++i) {
            EXPECT_EQ(searched[i].line, expected[i].line);
            EXPECT_EQ(searched[i].faults, expected[i].faults);
        }
    }
}

}  // namespace

namespace {

using namespace verify_test;

// A report's tap order is what pinfish-level --taps replays, and a comma ends a tap there.
TEST(LevelSearch, ATappableNoTapOrderCanNameFailsItsLevelAndTheOthersGoOn) {
    FakeLevels fake;
    for (const char* name : {"Comma.tmj", "Fine.tmj"})
        fake.levels[name].outcomes = {{"winScript", wonAt(3, 8)}, {"loseScript", failedAt(4)}};
    fake.levels["Comma.tmj"].tappables = {"Pin", "Pin,Left"};
    fake.levels["Fine.tmj"].tappables = {"Pin"};
    // Fine's only order wins, so its loss comes from loseScript alone, and the level still passes.
    fake.levels["Fine.tmj"].outcomes["Pin@1.3"] = wonAt(3, 5);
    InlineRunner runner(1, InlineRunner::Ends::oldestFirst);
    const auto searched = search(fake, {"Comma.tmj", "Fine.tmj"}, runner);
    ASSERT_EQ(searched.size(), 2u);
    // The whole line is compared, so the padding after the map's name counts too.
    EXPECT_EQ(
        searched[0].line,
        "Comma.tmj    FAILED: Comma.tmj: a tap order cannot name the tappable \"Pin,Left\" (a comma ends "
        "a tap)");
    EXPECT_FALSE(searched[1].failed) << searched[1].line;
}

}  // namespace
