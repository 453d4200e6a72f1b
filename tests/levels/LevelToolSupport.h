#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace levels_test {

// One run of a command-line tool from the build's bin folder.
struct ToolRun {
    int exitCode = -1;
    std::string out, err;
    // The JSON objects printed on stdout, one per line (the level runner's outcomes).
    std::vector<std::string> lines() const;
};

ToolRun runTool(const std::string& tool, const std::vector<std::string>& args);

// One outcome line of pinfish-level.
struct Outcome {
    bool won = false;
    bool lost = false;
    int stars = -1;
    double seconds = -1;
};
// False when the line is not an outcome.
bool parseOutcome(const std::string& line, Outcome& out);

std::filesystem::path shippedLevels();
std::filesystem::path fixtureLevels();

}  // namespace levels_test
