#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "support/ToolRun.h"

namespace levels_test {

using testing_support::runTool;
using testing_support::ToolRun;

// One outcome line of pinfish-level.
struct Outcome {
    bool won = false;
    bool lost = false;
    int stars = -1;
    double seconds = -1;
    bool wonAfterLost = false;
};
// False when the line is not an outcome.
bool parseOutcome(const std::string& line, Outcome& out);

std::filesystem::path shippedLevels();
std::filesystem::path fixtureLevels();

}  // namespace levels_test
