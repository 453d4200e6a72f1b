#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "verify/JobRunner.h"
#include "verify/Plays.h"
#include "verify/Verifier.h"

namespace verify_test {

// Outcomes for a fake level's table. Game and unscaled seconds are the same.
app::LevelOutcome wonAt(int stars, double seconds);
app::LevelOutcome failedAt(double seconds);
app::LevelOutcome pausedAt(double seconds);
app::LevelOutcome wonAfterLostAt(double seconds);

// A level the search sees without playing it: its scripts, tappables and the outcome of each
// play by its label ("winScript", "loseScript", "Pin@1.3,Lever@2.8"). A play not in the table
// runs to its end with nothing happening (a stuck play).
struct FakeLevel {
    app::LevelCheckScripts scripts = {"win", "lose", game::LevelScripts::LoseEnd::fail};
    std::vector<std::string> tappables;
    std::map<std::string, app::LevelOutcome> outcomes;
};

// Fake levels by file name. Plays made in this process (not in child processes) are recorded.
class FakeLevels {
  public:
    std::map<std::string, FakeLevel> levels;
    std::vector<std::string> played;  // "Name.tmj winScript", ...

    verify::Plays plays();
};

// Runs each job at once in this process and hands the ends back one per wait(), oldest or newest
// first, so a test chooses the order plays end in.
class InlineRunner : public verify::JobRunner {
  public:
    enum class Ends { oldestFirst, newestFirst };
    InlineRunner(std::size_t capacity, Ends ends) : capacity_(capacity), ends_(ends) {}

    std::size_t capacity() const override { return capacity_; }
    std::size_t running() const override { return pending_.size(); }
    bool start(const verify::JobTag& tag, Work work, std::string& error) override;
    std::vector<verify::JobEnd> wait() override;
    void stopLevel(std::size_t level) override;

  private:
    std::size_t capacity_;
    Ends ends_;
    std::vector<verify::JobEnd> pending_;
};

// One level's search as the verifier leaves it.
struct Searched {
    std::string line;
    bool failed = false;
    std::string best, loss;  // the reported win's and loss's labels, empty for none
    std::vector<std::string> faults;
    int plays = 0;
    int known = 0;
};

verify::SearchLimits testLimits();

// Runs the verifier over `maps` (file names of `fake`) and keeps each level's report.
std::vector<Searched> search(FakeLevels& fake, const std::vector<std::string>& maps,
                             verify::JobRunner& runner, const verify::SearchLimits& limits = testLimits());

}  // namespace verify_test
