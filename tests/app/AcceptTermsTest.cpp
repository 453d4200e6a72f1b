// A fresh data folder with --accept-terms starts past the welcome page: a script's first tap lands
// on level 1's pin, as the README's examples expect.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/LogText.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

struct Start {
    const char* name;
    bool acceptTerms;
};

class AcceptTerms : public ::testing::TestWithParam<Start> {};

// Both cases run the same script and differ only in the flag, so any difference in the log comes
// from it. The run lasts 16 seconds, which leaves four after the tap at 12.
TEST_P(AcceptTerms, AFreshInstallScriptReachesLevelOneOnlyPastTheWelcomePage) {
    // The process id and case name keep runs apart. The folder is emptied first, because saves
    // left in it would make the install no longer fresh.
    const fs::path dir =
        fs::temp_directory_path() / ("pinfish-accept-" + std::to_string(::getpid()) + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "win.txt") << "12.0 tapobj PinRight\n";
    std::vector<std::string> args = {"--headless", "--offline",
                                     "--data-dir", (dir / "data").string(),
                                     "--script",   (dir / "win.txt").string(),
                                     "--seconds",  "16"};
    if (GetParam().acceptTerms) args.push_back("--accept-terms");
    const auto run = testing_support::runTool("pinfish", args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const bool levelLoaded = run.err.find(engine::LogText::sceneLoaded("MainGame_New")) != std::string::npos;
    EXPECT_EQ(levelLoaded, GetParam().acceptTerms) << run.err;
    // Inverted against its neighbours: the welcome line must be missing when the terms are
    // accepted and present when they are not.
    EXPECT_EQ(run.err.find(game::LogText::welcomeGiftOpen) == std::string::npos, GetParam().acceptTerms);
    EXPECT_EQ(run.err.find(game::LogText::pinPulled) != std::string::npos, GetParam().acceptTerms);
    fs::remove_all(dir);
}

// Names the cases "accepted" and "fresh" instead of by index; gtest allows only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Starts, AcceptTerms,
                         ::testing::Values(Start{"accepted", true}, Start{"fresh", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
