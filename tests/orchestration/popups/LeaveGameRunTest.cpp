// The game binary headless: declining the welcome page leaves the game through the desktop phone
// bridge, which ends the run at once and shuts it down in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/LogText.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

// Runs the real binary twice on one data directory and judges it from outside, by exit code and
// log text. The first run declines the welcome page by script at 3 s; the second has no script and
// must ask again. The order of the log lines matters, so each search starts from an earlier find.
std::string readFile(const fs::path& file) {
    // A file that cannot be opened reads as empty text, so a missing log fails at the searches.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LeaveGameRun, DecliningTheWelcomePageEndsTheRunCleanlyLongBeforeItsLimit) {
    // The process id keeps test runs going on at the same time out of each other's data.
    const fs::path dir = fs::temp_directory_path() / ("pinfish-leave-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "decline.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the binary starts.
    std::ofstream(script) << "3 tapobj WelcomeDeclineBtn\n";

    const auto run = testing_support::runTool(
        "pinfish", {"--headless", "--offline", "--seed", "3", "--data-dir", (dir / "data").string(),
                    "--script", script.string(), "--seconds", "30"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string log = readFile(dir / "data" / "pinfish.log");
    const auto leaving = log.find(std::string("[info] ") + platform::LogText::leavingTheGame);
    ASSERT_NE(leaving, std::string::npos) << log;
    constexpr std::string_view kStopped = game::LogText::pinfishStoppedAfter;
    const auto stopped = log.find(kStopped, leaving);
    ASSERT_NE(stopped, std::string::npos) << "the frame loop ended and said so";
    const int frames = std::atoi(log.c_str() + stopped + kStopped.size());
    EXPECT_GT(frames, 0);
    // At 60 frames a second the tap falls near frame 180, and 30 more are allowed for leaving; a
    // run to its limit would count about 1800.
    EXPECT_LT(frames, 3 * 60 + 30) << "the run ends on the tap, not at its 30 s limit";

    // Declining gave no consent: the next start asks again.
    const auto again = testing_support::runTool(
        "pinfish", {"--headless", "--offline", "--data-dir", (dir / "data").string(), "--seconds", "3"});
    EXPECT_EQ(again.exitCode, 0);
    const std::string second = readFile(dir / "data" / "pinfish.log");
    // Starting at the first run's leaving line skips that run's own welcome line. If the second
    // start line is missing, the inner find gives npos and the outer one finds nothing either, so
    // the check fails.
    EXPECT_NE(second.find(game::LogText::welcomeGiftOpen,
                          second.find(game::LogText::pinfishStartedInScene, leaving)),
              std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
