#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "verify/JobRunner.h"
#include "verify/LevelSearch.h"
#include "verify/Plays.h"
#include "verify/SearchLimits.h"
#include "verify/Verdict.h"

namespace verify {

struct Summary {
    std::size_t levels = 0;
    int failed = 0;
    int plays = 0;  // every play made, with the game seconds it simulated
    double simulated = 0;
};

// Searches the levels together: every level's list of tappables first (they are quick), then a
// play of the level with the most plays left, so that the longest search starts early instead of
// trailing at the end; as many jobs at once as the runner takes.
class Verifier {
  public:
    using OnReport = std::function<void(const LevelSearch& level, const LevelReport& report)>;

    Verifier(Plays plays, JobRunner& runner, const SearchLimits& limits);

    // Hands each level's report over in the order given, as soon as it and those before it are done.
    Summary run(const std::vector<std::filesystem::path>& maps, const OnReport& onReport);

  private:
    LevelSearch prepare(const std::filesystem::path& map) const;
    bool nextJob(JobTag& tag);
    void start(const JobTag& tag);
    void ended(const JobEnd& end);
    void fail(std::size_t level, const std::string& error);
    void stopIfFinished(std::size_t level);
    void reportFinished(const OnReport& onReport);

    Plays plays_;
    JobRunner& runner_;
    SearchLimits limits_;
    std::vector<LevelSearch> levels_;
    std::size_t reported_ = 0;
    int failed_ = 0;
};

}  // namespace verify
