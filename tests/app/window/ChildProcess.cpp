/*
 * Starts a program with a chosen environment, output file and optional inherited descriptor, and
 * makes sure it is ended and reaped. `start` prepares strings and descriptors, forks and execs;
 * the object then owns the pid. `waitFor` polls for the end and stores the status, which `stop`
 * and the destructor consult before sending signals.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace window_test {

namespace fs = std::filesystem;

// Walks PATH one entry at a time. An empty entry, as in `/a::/b`, gives a candidate with no parent
// folder and is skipped, so the current folder is not searched.
std::optional<fs::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

std::unique_ptr<ChildProcess> ChildProcess::start(const Options& options, std::string& error) {
    // Everything the child needs is built before the fork: after it, only exec-safe calls.
    std::map<std::string, std::string> env;
    // Keyed by name, but the value is the whole `NAME=value` text, so `envp` can point straight at
    // it.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry;
    }
    for (const std::string& entry : options.environment) {
        const auto eq = entry.find('=');
        if (eq == std::string::npos) continue;
        // `WAYLAND_DISPLAY=` has nothing after the equals sign, so the name is erased rather than
        // set to an empty value.
        if (eq + 1 == entry.size())
            env.erase(entry.substr(0, eq));
        else
            env[entry.substr(0, eq)] = entry;
    }
    std::vector<std::string> argvText{options.program.string()};
    argvText.insert(argvText.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv, envp;
    // These pointers lead into `argvText` and `env`, so neither may change from here until the
    // exec.
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& [name, entry] : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string output = options.output.empty() ? "/dev/null" : options.output.string();
    // Close-on-exec applies to this descriptor, not to the copies `dup2` makes as 1 and 2, so
    // those survive the exec.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        error = "cannot write " + output + ": " + std::strerror(errno);
        return nullptr;
    }
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Should the test process die without ending us, the kernel does.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before `prctl` took effect, no death signal would come; a changed
        // parent pid reveals that.
        if (::getppid() != parent) ::_exit(127);
        // The flag is cleared after the fork, so the parent's own descriptor stays close-on-exec.
        if (options.inheritFd >= 0) ::fcntl(options.inheritFd, F_SETFD, 0);
        ::dup2(devNull, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::setpgid(0, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
    if (devNull >= 0) ::close(devNull);
    // Only a failed fork is reported here; a failed exec shows up later as exit status 127.
    if (pid < 0) {
        error = std::string("cannot fork: ") + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess() {
    stop();
}

std::optional<int> ChildProcess::waitFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!status_) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // A child ended by SIGKILL, signal 9, gives 137. The status is kept because a reaped
            // child cannot be waited for again.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else if (done < 0 && errno != EINTR) {
            status_ = -1;  // not ours to wait for any more
        } else {
            // The deadline is checked after `waitpid`, so `waitFor(0)` still looks once without
            // sleeping.
            if (std::chrono::steady_clock::now() >= end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return status_;
}

void ChildProcess::stop() {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (status_) return;
    ::kill(pid_, SIGTERM);
    if (waitFor(5)) return;
    ::kill(pid_, SIGKILL);
    waitFor(5);
}

}  // namespace window_test
