// pinfish-level on small maps of its own (tests/data/levels), loaded as the level scene's only
// level: a water tank over the fish's chamber (Drop), the same with lava (Burn).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <iterator>

#include "LevelToolSupport.h"
#include "state/LogText.h"

namespace fs = std::filesystem;

namespace {

using levels_test::fixtureLevels;
using levels_test::Outcome;
using levels_test::parseOutcome;
using levels_test::runTool;

Outcome playOnce(const std::string& map, std::vector<std::string> args) {
    args.insert(args.begin(), (fixtureLevels() / map).string());
    const auto run = runTool("pinfish-level", args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.lines();
    Outcome o;
    EXPECT_EQ(lines.size(), 1u) << run.out;
    if (!lines.empty()) {
        EXPECT_TRUE(parseOutcome(lines[0], o)) << lines[0];
    }
    return o;
}

TEST(LevelRunner, TheOutcomeFollowsThePlay) {
    struct Case {
        const char* what;
        const char* map;
        std::vector<std::string> args;
        bool won, lost;
    };
    const std::vector<Case> cases = {
        {"the pin pulled once play is on lets the water reach the fish",
         "Drop.tmj",
         {"--taps", "Pin@1.2"},
         true,
         false},
        {"a tap in the first second, before play starts, moves nothing",
         "Drop.tmj",
         {"--taps", "Pin@0.5", "--max-seconds", "6"},
         false,
         false},
        {"lava reaching the goal fails the level", "Burn.tmj", {"--taps", "Pin@1.2"}, false, true},
        {"nobody plays: the time limit ends it", "Burn.tmj", {"--max-seconds", "3"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = playOnce(c.map, c.args);
        EXPECT_EQ(o.won, c.won);
        EXPECT_EQ(o.lost, c.lost);
    }
}

TEST(LevelRunner, ReportsStarsAndTheGameSecondOfTheEnd) {
    const Outcome won = playOnce("Drop.tmj", {"--taps", "Pin@1.2"});
    ASSERT_TRUE(won.won);
    // All the water falls in: three stars, counted 2 s after half of it arrived, then 0.5 s a star.
    EXPECT_EQ(won.stars, 3);
    EXPECT_GT(won.seconds, 1.2 + 2 + 1.5);
    EXPECT_LT(won.seconds, 10);

    const Outcome idle = playOnce("Drop.tmj", {"--max-seconds", "2.5"});
    EXPECT_EQ(idle.stars, 0);
    EXPECT_NEAR(idle.seconds, 2.5, 1.0 / 60 + 1e-6);
}

TEST(LevelRunner, ScriptFileAndTapsDriveTheSameInput) {
    const auto script =
        std::filesystem::temp_directory_path() / ("pinfish-level-script-" + std::to_string(::getpid()));
    {
        std::ofstream out(script);
        out << "# pull it\n1.2 tapobj Pin\n";
    }
    const Outcome fromFile = playOnce("Drop.tmj", {"--script", script.string()});
    const Outcome fromTaps = playOnce("Drop.tmj", {"--taps", "Pin@1.2"});
    std::filesystem::remove(script);
    EXPECT_TRUE(fromFile.won);
    // Fixed frames and a fixed seed: the same play ends on the same frame.
    EXPECT_EQ(fromFile.seconds, fromTaps.seconds);
}

TEST(LevelRunner, CheckPlaysBothScriptsOfTheMap) {
    // Drop's winning script pulls the pin in time; its losing one before play starts ("stuck").
    const auto good = runTool("pinfish-level", {(fixtureLevels() / "Drop.tmj").string(), "--check"});
    EXPECT_EQ(good.exitCode, 0) << good.err;
    ASSERT_EQ(good.lines().size(), 2u) << good.out;
    Outcome win, lose;
    ASSERT_TRUE(parseOutcome(good.lines()[0], win));
    ASSERT_TRUE(parseOutcome(good.lines()[1], lose));
    EXPECT_TRUE(win.won);
    EXPECT_FALSE(lose.won);

    // Burn has the same scripts, but its winning one fails the level.
    const auto bad = runTool("pinfish-level", {(fixtureLevels() / "Burn.tmj").string(), "--check"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("the winScript does not win"), std::string::npos) << bad.err;
}

TEST(LevelRunner, BadInputIsRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    const std::string drop = (fixtureLevels() / "Drop.tmj").string();
    const std::vector<Case> cases = {
        {{}, 2, "give a .tmj file"},
        {{drop, "--taps", "Pin"}, 2, "is not NAME@SECONDS"},
        {{drop, "--max-seconds", "-1"}, 2, "--max-seconds"},
        {{drop, "--check", "--taps", "Pin@1"}, 2, "--check plays the map's own scripts"},
        {{drop, "--bogus"}, 2, "unexpected argument"},
        {{(fixtureLevels() / "Nowhere.tmj").string()}, 1, "Nowhere.tmj"},
        {{(fixtureLevels() / "Unscripted.tmj").string(), "--check"},
         1,
         "needs the properties winScript and loseScript"},
        {{drop, "--script", (fixtureLevels() / "missing.txt").string()}, 1, "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const auto run = runTool("pinfish-level", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace

namespace {

// pinfish-level of one build run on another checkout's maps: a copy of a shipped level is that
// level (its number and hint), a changed one is a new level, and the tool says so.
TEST(LevelRunner, AShippedLevelIsKnownByItsContentNotItsPath) {
    const fs::path checkout = fs::temp_directory_path() / ("pinfish-checkout-" + std::to_string(::getpid()));
    fs::remove_all(checkout);
    fs::create_directories(checkout / "assets");
    for (const char* folder : {"levels", "templates"})
        fs::copy(levels_test::shippedLevels().parent_path() / folder, checkout / "assets" / folder,
                 fs::copy_options::recursive);
    const fs::path copy = checkout / "assets/levels/Level5.tmj";
    auto initLine = [&](const testing_support::ToolRun& run) {
        return run.err.find(game::LogText::levelInit + std::string("5\n"));
    };
    const auto same = runTool("pinfish-level", {copy.string(), "--max-seconds", "1", "--verbose"});
    EXPECT_NE(initLine(same), std::string::npos) << "a copy plays as level 5:\n" << same.err;

    std::string text;
    {
        std::ifstream in(copy);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(copy) << text << "\n";
    const auto changed = runTool("pinfish-level", {copy.string(), "--max-seconds", "1"});
    EXPECT_NE(changed.err.find("is not the shipped Level5.tmj"), std::string::npos) << changed.err;
    fs::remove_all(checkout);
}

}  // namespace
