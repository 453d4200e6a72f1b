/*
 * Checks the command line at two levels. parseOptions is called directly with good and bad
 * argument lists: a good list gives an options value, a bad one gives none and fills the error
 * text. The built game is then run through the shell, where only its exit status and the
 * screenshot file can be seen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppOptions.h"

namespace {

TEST(AppOptions, ParsesTheHeadlessRunFlags) {
    std::string error;
    auto o =
        app::parseOptions({"--headless", "--seconds", "2.5", "--frames", "10", "--screenshot",
                           "1.5:/tmp/a.png", "--seed", "7", "--log-level", "error", "--data-dir", "/tmp/d"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->frames, 10);
    ASSERT_EQ(o->screenshots.size(), 1u);
    EXPECT_DOUBLE_EQ(o->screenshots[0].atSeconds, 1.5);
    EXPECT_EQ(o->screenshots[0].file, "/tmp/a.png");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->logLevel, engine::LogLevel::Error);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    // Without --window the size stays unset instead of holding a default.
    EXPECT_FALSE(o->windowSize);

    auto sized = app::parseOptions({"--window", "720x1280"}, error);
    ASSERT_TRUE(sized) << error;
    ASSERT_TRUE(sized->windowSize);
    EXPECT_EQ(sized->windowSize->first, 720);
    EXPECT_EQ(sized->windowSize->second, 1280);
}

TEST(AppOptions, RejectsBadArgumentsWithAReason) {
    // Each list breaks one rule, such as a missing, empty, negative or non-numeric value.
    // "540x960x2" makes sure a valid beginning is not accepted with the rest ignored.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},
        {"--seconds", "soon"},
        {"--frames", "-3"},
        {"--screenshot", "nocolon.png"},
        {"--screenshot", "x:a.png"},
        {"--log-level", "loud"},
        {"--data-dir", ""},
        {"--window", "540"},
        {"--window", "540x"},
        {"--window", "0x960"},
        {"--window", "540x960x2"},
        {"--fly"},
    };
    for (const auto& args : bad) {
        // Fresh for each list, so a reason left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(app::parseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(HeadlessRun, ExitsCleanlyAndWritesTheScreenshot) {
    auto shot =
        std::filesystem::temp_directory_path() / ("pinfish-headless-" + std::to_string(::getpid()) + ".png");
    // A leftover file would pass the exists check even if the game wrote nothing.
    std::filesystem::remove(shot);
    // The shot's time must fall within the run: at 60 frames a second, 30 frames last 0.5 s, past
    // 0.25.
    std::string cmd = std::string(PINFISH_BIN_DIR) +
                      "/pinfish --headless --frames 30 --log-level error --screenshot 0.25:" + shot.string();
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    // An empty or cut-off file exists too, so the size is checked as well.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove(shot);
    EXPECT_NE(std::system((std::string(PINFISH_BIN_DIR) + "/pinfish --bogus 2>/dev/null").c_str()), 0);
}

}  // namespace
