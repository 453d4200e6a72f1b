// pinfish-verify on small maps (tests/data/content/verify): Level 7's lever room, which only the
// lever and then the tank wins, and a tank over the fish's chamber with its goal moved out of
// the water's way (nothing wins) or left where it is (nothing loses), and a lava drop with a spare
// pin (FailsAtOnce).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runTool;

fs::path fixture(const std::string& name) {
    return fs::path(PINFISH_TEST_DATA) / "content" / "verify" / name;
}

// Short settling keeps the stuck plays short; every fixture's win comes within a few seconds.
std::vector<std::string> verifyArgs(std::vector<std::string> maps, const std::string& jobs = "3") {
    maps.insert(maps.end(), {"--jobs", jobs, "--spacing", "1.5", "--settle", "8"});
    return maps;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(LevelVerifier, FindsTheOnlyWinningOrderAndFailsMapsThatCannotBeWonOrLost) {
    struct Case {
        const char* map;
        int exitCode;
        std::vector<std::string> inLine;
    };
    const std::vector<Case> cases = {
        // The scripts tap at 1.3 and 2.0: the order at 1.3 and 2.8 can only come from the search.
        // Both maps' losing orders leave the water where it cannot reach the fish: once everything
        // is tapped and nothing moves, the level fails.
        {"OneOrder.tmj",
         0,
         {"3 stars  Lever@1.3,PinTank@2.8  won at", "lost by PinTank@1.3,Lever@2.8 (failed"}},
        {"NoWin.tmj",
         1,
         {"FAILED", "cannot be won", "its winScript does not win", "lost by Pin@1.3 (failed"}},
        {"NoLoss.tmj", 1, {"FAILED", "cannot be lost", "its loseScript wins", "Pin@1.3  won at"}},
        // The same with a spare pin under the in-level pause button: the pause is no loss.
        {"PausedByTap.tmj", 1, {"FAILED", "cannot be lost", "Pin@1.3  won at"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const auto run = runTool("pinfish-verify", verifyArgs({fixture(c.map).string()}));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        const auto lines = run.lines();
        ASSERT_EQ(lines.size(), 2u) << run.out;
        EXPECT_EQ(lines[0].rfind(c.map, 0), 0u) << lines[0];
        for (const auto& part : c.inLine) EXPECT_TRUE(has(lines[0], part)) << part << "\n" << lines[0];
        EXPECT_TRUE(has(lines[1], c.exitCode ? "1 levels, 1 failed" : "1 levels, 0 failed")) << lines[1];
        EXPECT_TRUE(has(lines[1], "s wall")) << lines[1];
    }
}

// FailsAtOnce: lava over the fish's chamber on one pin (it fails the level about 1.5 s after the
// pull) and a spare pin that holds nothing. Pin then PinSpare ends as Pin alone when the spare
// comes after the fail, and needs its own play when it comes before.
TEST(LevelVerifier, AnOrderIsPlayedUnlessItsShorterOrderEndedBeforeItsLastTap) {
    struct Case {
        const char* spacing;
        const char* plays;
        bool known;
    };
    for (const Case& c : {Case{"3", "5 plays", true}, Case{"0.5", "6 plays", false}}) {
        SCOPED_TRACE(c.spacing);
        const auto run = runTool("pinfish-verify", {fixture("FailsAtOnce.tmj").string(), "--jobs", "3",
                                                    "--spacing", c.spacing, "--settle", "4"});
        ASSERT_EQ(run.lines().size(), 2u) << run.out;
        const std::string line = run.lines()[0];
        EXPECT_TRUE(has(line, "lost by Pin@1.3 (failed")) << line;
        EXPECT_TRUE(has(line, c.plays)) << line;
        EXPECT_EQ(has(line, "(1 longer orders ended as their shorter one)"), c.known) << line;
        EXPECT_TRUE(has(line, "cannot be won")) << line;
    }
}

TEST(LevelVerifier, TheVerdictDoesNotDependOnHowManyPlaysRunAtOnce) {
    const std::vector<std::string> maps = {fixture("OneOrder.tmj").string(), fixture("NoLoss.tmj").string()};
    const auto one = runTool("pinfish-verify", verifyArgs(maps, "1"));
    const auto many = runTool("pinfish-verify", verifyArgs(maps, "3"));
    ASSERT_EQ(one.lines().size(), 3u) << one.out;
    ASSERT_EQ(many.lines().size(), 3u) << many.out;
    // Level lines in the order given; only the total's wall time and jobs may differ.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(one.lines()[i], many.lines()[i]);
    EXPECT_EQ(one.lines()[0].rfind("OneOrder.tmj", 0), 0u);
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_EQ(many.exitCode, 1);
}

TEST(LevelVerifier, BadInputNamesTheFileAndFailsWithoutStoppingTheOthers) {
    const fs::path dir = fs::path(testing::TempDir()) / "pinfish-verify-bad";
    fs::create_directories(dir);
    std::ofstream(dir / "Malformed.tmj") << "{ not json";
    std::ofstream(dir / "Unscripted.tmj") << R"({"type": "map", "layers": []})";
    // Scripts but no map behind them: the level scene cannot load it.
    std::ofstream(dir / "Broken.tmj")
        << R"({"type": "map", "layers": 5, "properties": [)"
           R"({"name": "winScript", "type": "string", "value": "1.3 tapobj Pin\n"},)"
           R"({"name": "loseScript", "type": "string", "value": "1.3 tapobj Pin\n"}]})";
    struct Case {
        std::string file, message;
    };
    const std::vector<Case> cases = {
        {(dir / "Missing.tmj").string(), "no such file"},
        {(dir / "Malformed.tmj").string(), "not a JSON map"},
        {(dir / "Unscripted.tmj").string(), "winScript and loseScript"},
        {(dir / "Broken.tmj").string(), "Broken.tmj"},
        {fixture("OneOrder.tmj").string(), "3 stars"},
    };
    std::vector<std::string> maps;
    for (const auto& c : cases) maps.push_back(c.file);
    const auto run = runTool("pinfish-verify", verifyArgs(maps));
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const auto lines = run.lines();
    ASSERT_EQ(lines.size(), cases.size() + 1) << run.out;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_TRUE(has(lines[i], cases[i].message)) << lines[i];
        const bool good = i + 1 == cases.size();
        EXPECT_EQ(has(lines[i], "FAILED: " + cases[i].file), !good) << lines[i];
    }
    EXPECT_TRUE(has(lines.back(), "5 levels, 4 failed")) << lines.back();

    const auto badArgs = runTool("pinfish-verify", {"--jobs", "0"});
    EXPECT_EQ(badArgs.exitCode, 2);
    EXPECT_TRUE(has(badArgs.err, "--jobs")) << badArgs.err;
}

}  // namespace
