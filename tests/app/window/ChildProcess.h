#pragma once
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

// The full path of a program on PATH, if there is one.
std::optional<std::filesystem::path> findProgram(const std::string& name);

// A program the test started. It ends with the object, whatever happened (asked to with SIGTERM,
// then killed), and with the test process too, should that die first.
class ChildProcess {
  public:
    struct Options {
        std::filesystem::path program;
        std::vector<std::string> args;
        // "NAME=value" entries set over the test's own environment; "NAME=" removes NAME.
        std::vector<std::string> environment;
        std::filesystem::path output;  // stdout and stderr; empty: /dev/null
        int inheritFd = -1;            // a close-on-exec descriptor the child alone keeps open
    };
    // Null with error set when it could not be started.
    static std::unique_ptr<ChildProcess> start(const Options& options, std::string& error);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Its exit status once it has ended (128 + the signal when a signal ended it), waiting at most
    // `seconds` for that.
    std::optional<int> waitFor(double seconds);
    bool running() { return !waitFor(0); }
    // SIGTERM, a few seconds to go, then SIGKILL.
    void stop();
    pid_t pid() const { return pid_; }

  private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_;
    std::optional<int> status_;
};

}  // namespace window_test
