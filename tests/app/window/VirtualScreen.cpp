/*
 * Runs a private X server and the client programs that talk to it. `start` launches the server and
 * reads its display number from a pipe; `clientEnvironment` turns that into variables pointing a
 * program at this display, and `run` uses them to execute one client and return its output.
 */
#include "VirtualScreen.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>

namespace window_test {

namespace fs = std::filesystem;

std::unique_ptr<VirtualScreen> VirtualScreen::start(const fs::path& xvfb, const fs::path& log, double seconds,
                                                    std::string& error) {
    // -displayfd: the server takes the first free display and writes its number to the pipe once it
    // accepts clients, so there is nothing to guess and nothing to wait for blindly.
    int pipeFds[2];
    // Both ends are close-on-exec; `inheritFd` lifts that for the write end in the server alone.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = "cannot make a pipe";
        return nullptr;
    }
    ChildProcess::Options options;
    options.program = xvfb;
    options.args = {"-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                    "tcp"};
    options.output = log;
    options.inheritFd = pipeFds[1];
    // The write end is closed here right after the start, leaving the server's copy, so `read`
    // returns 0 if the server exits.
    auto server = ChildProcess::start(options, error);
    ::close(pipeFds[1]);
    if (!server) {
        ::close(pipeFds[0]);
        return nullptr;
    }

    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The number can arrive in pieces, so the newline marks its end: `9` then `9\n` becomes
    // display `:99`.
    while (number.empty() || number.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{pipeFds[0], POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check above.
        if (::poll(&p, 1, int(left.count())) <= 0) continue;
        char buffer[32];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the server went away
        number.append(buffer, std::size_t(n));
    }
    ::close(pipeFds[0]);
    while (!number.empty() && std::isspace(static_cast<unsigned char>(number.back()))) number.pop_back();
    // Returning here destroys `server`, which stops the process.
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number[0]))) {
        error = "Xvfb did not report a display within " + std::to_string(seconds) + " s (see " +
                log.string() + ")";
        return nullptr;
    }
    return std::unique_ptr<VirtualScreen>(
        new VirtualScreen(std::move(server), ":" + number, log.parent_path()));
}

// Entries with nothing after the equals sign are removed from the client's environment by
// `ChildProcess::start`.
std::vector<std::string> VirtualScreen::clientEnvironment() const {
    // The test's own session, if it has one, must not be where the game opens.
    return {"DISPLAY=" + display_, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "XAUTHORITY="};
}

// Gives the client's stdout and stderr together, or nothing if it could not start, ran past
// `seconds` or exited with a nonzero status. Success without output is an empty string, not
// nullopt.
std::optional<std::string> VirtualScreen::run(const fs::path& program, const std::vector<std::string>& args,
                                              double seconds) const {
    // The name is the same for each call in this process, so calls must not overlap.
    const fs::path out = scratch_ / ("client-" + std::to_string(::getpid()) + ".out");
    std::string error;
    auto client = ChildProcess::start({program, args, clientEnvironment(), out}, error);
    if (!client) return std::nullopt;
    const auto status = client->waitFor(seconds);
    // Ends a client that is still running, so nothing writes to the file while it is read and
    // removed.
    client.reset();
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::error_code ec;
    fs::remove(out, ec);
    if (!status || *status != 0) return std::nullopt;
    return text.str();
}

}  // namespace window_test
