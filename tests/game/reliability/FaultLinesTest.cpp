// The game's log as a reader meets it: the lines the game's design writes at error level to trace
// play ("pull Pin", "starsCollected 3") carry a mark that real faults do not, `--faults-only`
// shows the real faults alone, and a passing validation prints no error line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runTool;
using testing_support::ToolRun;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int countStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    return int(
        std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(start, 0) == 0; }));
}

class FaultLines : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pinfish-faultlines-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // One real fault the run meets: remote settings with a wrong value.
        std::ifstream in(engine::ContentPaths::bundled().root / "remote" / "settings.json");
        std::ostringstream text;
        text << in.rdbuf();
        std::string settings = text.str();
        const std::string from = "\"gameName\": \"Pinfish\"";
        ASSERT_NE(settings.find(from), std::string::npos);
        settings.replace(settings.find(from), from.size(), "\"gameName\": 3");
        std::ofstream(root_ / "remote.json") << settings;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The game playing itself from a first launch until a level or two are won.
    ToolRun autoplay(const std::string& name, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--headless",
                                         "--autoplay",
                                         "--seed",
                                         "3",
                                         "--seconds",
                                         "40",
                                         "--offline",
                                         "--data-dir",
                                         (root_ / name).string(),
                                         "--remote-settings",
                                         (root_ / "remote.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTool("pinfish", args);
    }

    fs::path root_;
};

const std::string kFaultMark = "[error] ";
const std::string kDesignMark = "[error:design] ";

TEST_F(FaultLines, DesignedDiagnosticsAreMarkedApartFromFaults) {
    const ToolRun run = autoplay("marked");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = linesOf(run.err);
    for (const std::string& designed :
         {std::string(game::LogText::pinPulled), std::string(game::LogText::fishHappy)}) {
        SCOPED_TRACE(designed);
        EXPECT_TRUE(hasLine(lines, kDesignMark + designed)) << run.err;
        EXPECT_FALSE(hasLine(lines, kFaultMark + designed)) << run.err;
    }
    EXPECT_GT(countStartingWith(lines, kDesignMark + game::LogText::starsCollected), 0) << run.err;
    // The real fault keeps the plain mark.
    EXPECT_EQ(countStartingWith(lines, kFaultMark + (root_ / "remote.json").string()), 1) << run.err;

    // The data folder's log file carries the same marks after its time stamp.
    std::ifstream file(root_ / "marked" / "pinfish.log");
    std::ostringstream logged;
    logged << file.rdbuf();
    EXPECT_NE(logged.str().find(" " + kDesignMark + game::LogText::pinPulled + "\n"), std::string::npos);
    EXPECT_EQ(logged.str().find(" " + kFaultMark + game::LogText::pinPulled + "\n"), std::string::npos);
}

TEST_F(FaultLines, FaultsOnlyShowsTheRealFaultsAlone) {
    const ToolRun run = autoplay("faults", {"--faults-only"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = linesOf(run.err);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_EQ(line.rfind(kFaultMark, 0), 0u) << line;
    EXPECT_EQ(countStartingWith(lines, kFaultMark + (root_ / "remote.json").string()), 1) << run.err;

    // Against the same run without the option: the faults are the same lines.
    const ToolRun all = autoplay("all");
    std::vector<std::string> faults;
    for (const auto& line : linesOf(all.err))
        if (line.rfind(kFaultMark, 0) == 0) faults.push_back(line);
    EXPECT_EQ(lines, faults);
}

TEST(ValidatorLog, APassingValidationPrintsNoErrorLine) {
    const ToolRun run = runTool("pinfish-validate", {});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(countStartingWith(linesOf(run.err), "[error"), 0) << run.err;
    EXPECT_EQ(run.out.rfind("content ok: ", 0), 0u) << run.out;
}

}  // namespace
