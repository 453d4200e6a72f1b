// What a searched level is found to be: the win and the loss it reports and its faults.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakeLevels.h"

namespace {

using namespace verify_test;
using LoseEnd = game::LevelScripts::LoseEnd;
using Outcomes = std::map<std::string, app::LevelOutcome>;

// One level and its expected verdict. Outcomes are keyed by a tap order's label or by a script's
// name; an empty best or loss means that none was found.
struct Case {
    const char* name;
    std::vector<std::string> tappables;
    Outcomes outcomes;  // the scripts' outcomes are in the table too; a missing one is stuck
    // Decides whether a loseScript that ends stuck counts as a loss (stuck) or is a fault (fail).
    LoseEnd loseEnds;
    std::vector<std::string> faults;
    std::string best, loss;
};

// size: a table of what plays showed and the verdict, one row per case
TEST(Verdict, FaultsOfALevelFromWhatItsPlaysShowed) {
    const std::vector<Case> cases = {
        {"a pin wins, the loseScript fails",
         {"Pin"},
         {{"Pin@1.3", wonAt(3, 5)}, {"winScript", wonAt(3, 8)}, {"loseScript", failedAt(3)}},
         LoseEnd::fail,
         {},
         "Pin@1.3",
         "loseScript"},
        {"nothing wins",
         {"Pin"},
         {{"Pin@1.3", failedAt(3)}, {"loseScript", failedAt(3)}},
         LoseEnd::fail,
         {"cannot be won", "its winScript does not win"},
         "",
         "Pin@1.3"},
        {"a pin wins, the winScript does not",
         {"Pin"},
         {{"Pin@1.3", wonAt(3, 5)}, {"loseScript", failedAt(3)}},
         LoseEnd::fail,
         {"its winScript does not win"},
         "Pin@1.3",
         "loseScript"},
        {"everything wins",
         {"Pin"},
         {{"Pin@1.3", wonAt(3, 5)}, {"winScript", wonAt(3, 8)}, {"loseScript", wonAt(1, 9)}},
         LoseEnd::fail,
         {"cannot be lost", "its loseScript wins"},
         "Pin@1.3",
         ""},
        {"a loseScript that should fail ends stuck",
         {"Pin"},
         {{"Pin@1.3", wonAt(3, 5)}, {"winScript", wonAt(3, 8)}},
         LoseEnd::fail,
         {"cannot be lost", "its loseScript does not fail the level"},
         "Pin@1.3",
         ""},
        {"a loseScript that may end stuck does",
         {"Pin"},
         {{"Pin@1.3", wonAt(3, 5)}, {"winScript", wonAt(3, 8)}},
         LoseEnd::stuck,
         {},
         "Pin@1.3",
         "loseScript"},
        {"a loseScript held on the pause page",
         {"Pin"},
         {{"Pin@1.3", wonAt(3, 5)}, {"winScript", wonAt(3, 8)}, {"loseScript", pausedAt(3)}},
         LoseEnd::fail,
         {"cannot be lost", "its loseScript does not fail the level"},
         "Pin@1.3",
         ""},
        {"a tap that pauses is no loss",
         {"Pin"},
         {{"Pin@1.3", pausedAt(2)}, {"winScript", wonAt(3, 8)}, {"loseScript", wonAt(1, 9)}},
         LoseEnd::fail,
         {"cannot be lost", "its loseScript wins"},
         "winScript",
         ""},
        {"won after it was lost",
         {"Pin"},
         {{"Pin@1.3", wonAfterLostAt(3)}, {"winScript", wonAt(3, 8)}, {"loseScript", failedAt(3)}},
         LoseEnd::fail,
         {"won after lost by Pin@1.3"},
         "winScript",
         "loseScript"},
        {"the winScript's stars above every tap order's",
         {"Pin"},
         {{"Pin@1.3", wonAt(2, 5)}, {"winScript", wonAt(3, 8)}, {"loseScript", failedAt(3)}},
         LoseEnd::fail,
         {},
         "winScript",
         "loseScript"},
        {"stuck once every pin is out",
         {"Pin", "Spare"},
         {{"winScript", wonAt(3, 8)}},
         LoseEnd::stuck,
         {},
         "winScript",
         "Pin@1.3,Spare@2.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own fake, so no outcome of an earlier row can stand in for one that
        // this row leaves out.
        FakeLevels fake;
        FakeLevel& level = fake.levels["Level.tmj"];
        level.tappables = c.tappables;
        level.outcomes = c.outcomes;
        level.scripts.loseEnds = c.loseEnds;
        InlineRunner runner(1, InlineRunner::Ends::oldestFirst);
        const auto searched = search(fake, {"Level.tmj"}, runner);
        ASSERT_EQ(searched.size(), 1u);
        const Searched& s = searched[0];
        // Compares the whole list, so an extra fault or a different order fails the row as well as
        // a missing one.
        EXPECT_EQ(s.faults, c.faults) << s.line;
        // A level fails exactly when it has at least one fault.
        EXPECT_EQ(s.failed, !c.faults.empty());
        EXPECT_EQ(s.best, c.best);
        EXPECT_EQ(s.loss, c.loss);
    }
}

// check-content and the tool's tests read these lines.
TEST(Verdict, TheReportLineOfAPassAndOfAFault) {
    // Three maps cover the three kinds of line: a pass, a level with faults, and a map the fake
    // does not know, which must still get its line in its place.
    FakeLevels fake;
    fake.levels["Pass.tmj"].tappables = {"Pin"};
    fake.levels["Pass.tmj"].outcomes = {
        {"Pin@1.3", wonAt(3, 5)}, {"winScript", wonAt(3, 8)}, {"loseScript", failedAt(3)}};
    fake.levels["LongerName99.tmj"].tappables = {"Pin"};
    // 3.04 checks that times are printed to one decimal, as 3.0. With no winScript entry that play
    // ends stuck.
    fake.levels["LongerName99.tmj"].outcomes = {{"Pin@1.3", failedAt(3.04)}, {"loseScript", failedAt(3)}};
    InlineRunner runner(1, InlineRunner::Ends::oldestFirst);
    const auto searched = search(fake, {"Pass.tmj", "LongerName99.tmj", "Gone.tmj"}, runner);
    ASSERT_EQ(searched.size(), 3u);
    // The name is padded to 12 characters and followed by a space, so Pass.tmj gets five spaces
    // after it, while the 16 characters of LongerName99.tmj are kept whole with one space. The
    // simulated time is the sum of the three plays: 5 + 8 + 3 = 16 s.
    EXPECT_EQ(
        searched[0].line,
        "Pass.tmj     3 stars  Pin@1.3  won at 5.0 s  lost by loseScript (failed at 3.0 s)  3 plays, 16 s "
        "simulated");
    // The winScript runs to its 40 s, the tap order to 8 s after its tap.
    EXPECT_EQ(searched[1].line,
              "LongerName99.tmj FAILED: LongerName99.tmj: cannot be won, its winScript does not win; no win  "
              "lost by Pin@1.3 (failed at 3.0 s)  3 plays, 46 s simulated");
    EXPECT_EQ(searched[2].line, "Gone.tmj     FAILED: Gone.tmj: no such file");
    EXPECT_TRUE(searched[2].failed);
}

}  // namespace
