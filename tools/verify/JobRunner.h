#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace verify {

// Which piece of a search a job is: a level's list of tappables, or one of its candidates.
struct JobTag {
    std::size_t level = 0;
    long candidate = -1;  // -1: the list of tappables
};

// How a job ended: the line its work returned, or (when it has none) how the work stopped.
struct JobEnd {
    JobTag tag;
    std::string output;
    int signal = 0;    // the signal that stopped it, 0 when it exited
    int exitCode = 0;  // its exit code when it exited
};

// Runs a search's jobs, a few at a time. Each job's work returns one line of text. The verifier
// runs them in child processes (ProcessPool); tests may run them in any order they choose.
class JobRunner {
  public:
    using Work = std::function<std::string()>;

    virtual ~JobRunner() = default;

    // How many jobs may run at once.
    virtual std::size_t capacity() const = 0;
    // Jobs started and not yet returned by wait(), stopped ones included until they are gone.
    virtual std::size_t running() const = 0;
    // False with `error` when the job cannot be started.
    virtual bool start(const JobTag& tag, Work work, std::string& error) = 0;
    // Blocks until something happens to the running jobs and returns the ones that ended, maybe
    // none; stopped jobs never come back. Only called while jobs run.
    virtual std::vector<JobEnd> wait() = 0;
    // Stops every job of a level; their results are dropped.
    virtual void stopLevel(std::size_t level) = 0;
};

}  // namespace verify
