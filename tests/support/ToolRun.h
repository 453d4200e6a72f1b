#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// One run of a program of the build (build/bin/NAME), started directly (no shell), its output kept.
struct ToolRun {
    int exitCode = -1;  // -1 when it could not start or did not exit normally
    std::string out, err;
    // Non-empty lines of stdout.
    std::vector<std::string> lines() const;
};

// The build's bin folder.
std::filesystem::path binDir();

// Runs binDir()/tool with the arguments and waits for it. A missing binary fails the test.
ToolRun runTool(const std::string& tool, const std::vector<std::string>& args);

}  // namespace testing_support
