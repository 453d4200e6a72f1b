/*
 * Runs the level command-line tools as child processes and turns what they print into values a
 * test can check. runTool captures both output streams and the exit code, ToolRun::lines splits
 * stdout, and parseOutcome reads one such line. The two folder helpers say where the shipped and
 * the test levels are.
 */
#include "LevelToolSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPaths.h"

namespace fs = std::filesystem;

namespace levels_test {

std::vector<std::string> ToolRun::lines() const {
    std::vector<std::string> out;
    std::istringstream in(this->out);
    // The local vector hides the member of the same name, hence this->out above.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

ToolRun runTool(const std::string& tool, const std::vector<std::string>& args) {
    const fs::path binary = fs::path(PINFISH_BIN_DIR) / tool;
    ToolRun run;
    if (!fs::exists(binary)) {
        ADD_FAILURE() << "build the tool first: " << binary;
        return run;
    }
    // The process id and this counter keep the error files of parallel and repeated runs apart.
    static int serial = 0;
    const fs::path errFile = fs::temp_directory_path() / ("pinfish-levels-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(++serial) + ".err");
    std::string command = "'" + binary.string() + "'";
    for (const auto& a : args) command += " '" + a + "'";
    // popen in "r" mode hands back stdout only, so stderr goes through a file.
    command += " 2>'" + errFile.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A tool ended by a signal has no exit code and reports -1, as does one that never ran.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    fs::remove(errFile);
    return run;
}

// Strict: exactly four keys of the right types. On false, out is left untouched.
bool parseOutcome(const std::string& line, Outcome& out) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object() || json.size() != 4) return false;
    // A missing key falls back to null, which then fails its type check.
    if (!json.value("won", nlohmann::json()).is_boolean() ||
        !json.value("lost", nlohmann::json()).is_boolean() ||
        !json.value("stars", nlohmann::json()).is_number_integer() ||
        !json.value("seconds", nlohmann::json()).is_number())
        return false;
    out.won = json["won"].get<bool>();
    out.lost = json["lost"].get<bool>();
    out.stars = json["stars"].get<int>();
    out.seconds = json["seconds"].get<double>();
    return true;
}

fs::path shippedLevels() {
    return engine::ContentPaths::bundled().levels();
}

fs::path fixtureLevels() {
    return fs::path(PINFISH_TEST_DATA) / "levels";
}

}  // namespace levels_test
