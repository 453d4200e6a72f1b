/*
 * Checks that the log drops messages below its level, passes the others to a sink, and moves a
 * full file aside to a numbered one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"

namespace {

struct Captured {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

void capture(engine::LogLevel level, std::string_view text, void* user) {
    static_cast<Captured*>(user)->lines.emplace_back(level, std::string(text));
}

TEST(Log, FiltersByLevelAndRotatesTheFile) {
    Captured got;
    engine::Log::setStderr(false);
    engine::Log::setSink(capture, &got);
    engine::Log::setLevel(engine::LogLevel::Warning);
    engine::logInfo("hidden ", 1);
    engine::logError("shown ", 2);
    EXPECT_EQ(got.lines.size(), 1u);
    EXPECT_EQ(got.lines[0].second, "shown 2");

    auto dir = std::filesystem::temp_directory_path() / ("pinfish-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::Log::openFile(dir, 200));
    // Twenty lines of at least 13 characters make 260 or more, past the limit of 200, so the file
    // must rotate.
    for (int i = 0; i < 20; ++i) engine::logError("line number ", i);
    engine::Log::closeFile();
    EXPECT_TRUE(std::filesystem::exists(dir / "pinfish.log.1"));
    EXPECT_LE(std::filesystem::file_size(dir / "pinfish.log"), 400u);

    // The log's settings are shared by the whole process, and the sink points at a local, so both
    // are put back before the test ends.
    engine::Log::setSink(nullptr, nullptr);
    engine::Log::setLevel(engine::LogLevel::Info);
    engine::Log::setStderr(true);
    std::filesystem::remove_all(dir);
}

}  // namespace
