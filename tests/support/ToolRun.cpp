/*
 * Runs a built program as a child process and collects its exit code and output for a test.
 * runTool() redirects both output streams to temporary files, waits for the child to end, then
 * reads the files back and deletes them. Failures to find or start the program are recorded as
 * test failures and return a default result.
 */
#include "ToolRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<std::string> ToolRun::lines() const {
    std::vector<std::string> result;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) result.push_back(line);
    return result;
}

fs::path binDir() {
    return PINFISH_BIN_DIR;
}

ToolRun runTool(const std::string& tool, const std::vector<std::string>& args) {
    ToolRun run;
    const fs::path binary = binDir() / tool;
    if (!fs::exists(binary)) {
        ADD_FAILURE() << "build the tool first: " << binary;
        return run;
    }
    static std::atomic<int> serial = 0;
    // The process id separates test programs running at once, and the counter separates runs
    // within one.
    const std::string stem = "pinfish-run-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    const fs::path outFile = fs::temp_directory_path() / (stem + ".out");
    const fs::path errFile = fs::temp_directory_path() / (stem + ".err");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files cannot fill up like a pipe, so the child never blocks on output while the parent only
    // waits.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv{binary.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers refer into argv's strings, so argv must not change before the spawn; the list
    // must end in null.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << binary;
        return run;
    }
    int status = 0;
    // A signal can interrupt the wait before the child ends, so EINTR means wait again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit status and reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(outFile);
    run.err = readAll(errFile);
    std::error_code ec;
    fs::remove(outFile, ec);
    fs::remove(errFile, ec);
    return run;
}

}  // namespace testing_support
