/*
 * Runs jobs in forked children and gathers each one's output through a pipe of its own. start()
 * forks and records the child, wait() polls the pipes and turns children whose pipe has ended into
 * JobEnds, and stopLevel() only sends the kill, leaving the clean-up to a later wait(). A child
 * stays in children_ until then, so running() still counts it after it was stopped.
 */
#include "verify/ProcessPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>
#include <utility>

namespace verify {

namespace {

// write() may take only part of the text, so the loop goes on from `sent`. On an error other than
// an interruption it gives up, and the parent sees shorter output.
void writeAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += std::size_t(n);
    }
}

int reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

ProcessPool::ProcessPool(std::size_t capacity) : capacity_(capacity) {}

ProcessPool::~ProcessPool() {
    for (Child& child : children_) {
        if (!child.killed) ::kill(child.pid, SIGKILL);
        ::close(child.fd);
        // Reaping blocks until the child is gone, which is why the kill comes first; without it
        // the child would stay a zombie.
        reap(child.pid);
    }
}

bool ProcessPool::start(const JobTag& tag, Work work, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // What the parent has buffered must not be written a second time by the child.
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // _exit() skips the exit handlers and static destructors the child inherited from the
        // parent.
        writeAll(fds[1], work());
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's copy of the write end had to be closed above: while it is open, read() would
    // not report the end of the pipe.
    Child child;
    child.pid = pid;
    child.fd = fds[0];
    child.tag = tag;
    children_.push_back(std::move(child));
    return true;
}

bool ProcessPool::readSome(Child& child, short revents) {
    if (!(revents & (POLLIN | POLLHUP | POLLERR))) return true;
    // One read per call: 5000 waiting bytes take a read of 4096 and one of 904, and a further read
    // returning 0 ends the child.
    char buffer[4096];
    const ssize_t n = ::read(child.fd, buffer, sizeof buffer);
    if (n > 0) child.output.append(buffer, std::size_t(n));
    return n > 0 || (n < 0 && errno == EINTR);
}

std::vector<JobEnd> ProcessPool::wait() {
    std::vector<pollfd> fds;
    // fds[i] belongs to children_[i]; the loop below relies on that order. With no children the
    // poll would block until a signal, so callers check running() first.
    for (const Child& child : children_) fds.push_back({child.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
        throw std::system_error(errno, std::generic_category(), "poll");
    // Reaped children leave the list before their results can stop anything else, so a stopped
    // level never signals a process that is already gone.
    std::vector<Child> still;
    std::vector<JobEnd> ended;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Child& child = children_[i];
        if (readSome(child, fds[i].revents)) {
            still.push_back(std::move(child));
            continue;
        }
        ::close(child.fd);
        const int status = reap(child.pid);
        // A stopped job is reaped but gives no JobEnd.
        if (child.killed) continue;
        JobEnd end;
        end.tag = child.tag;
        end.output = std::move(child.output);
        if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
        if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
        ended.push_back(std::move(end));
    }
    children_ = std::move(still);
    return ended;
}

void ProcessPool::stopLevel(std::size_t level) {
    for (Child& child : children_) {
        if (!child.killed && child.tag.level == level) {
            ::kill(child.pid, SIGKILL);
            child.killed = true;
        }
    }
}

}  // namespace verify
