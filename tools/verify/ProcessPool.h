#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "verify/JobRunner.h"

namespace verify {

// Runs each job in a forked child process that writes its work's line to a pipe and exits, so a
// play that crashes takes only itself down and every play starts from the state the parent had.
// A stopped job's child is killed (SIGKILL); callers ignore SIGPIPE. wait() throws
// std::system_error when it cannot poll.
class ProcessPool : public JobRunner {
  public:
    explicit ProcessPool(std::size_t capacity);
    ~ProcessPool() override;
    ProcessPool(const ProcessPool&) = delete;
    ProcessPool& operator=(const ProcessPool&) = delete;

    std::size_t capacity() const override { return capacity_; }
    std::size_t running() const override { return children_.size(); }
    bool start(const JobTag& tag, Work work, std::string& error) override;
    std::vector<JobEnd> wait() override;
    void stopLevel(std::size_t level) override;

  private:
    struct Child {
        pid_t pid = -1;
        int fd = -1;
        std::string output;
        JobTag tag;
        bool killed = false;
    };

    // Reads what a child has written; false once its pipe is closed.
    static bool readSome(Child& child, short revents);

    std::size_t capacity_;
    std::vector<Child> children_;
};

}  // namespace verify
