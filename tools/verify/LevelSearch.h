#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LevelPlayer.h"
#include "verify/Candidates.h"
#include "verify/SearchLimits.h"

namespace verify {

// One level's search: its candidates (the two scripts, then the tap orders once the tappables
// are listed), which of them to play next, and when the search is settled.
//
// Plays are deterministic, so an order whose shorter order already won or failed before the
// order's last tap ends the same way: it takes that outcome without a play. The search settles
// once the scripts are in and the tap orders, taken in order, hold a 3-star win and a loss (or
// all are in); only that prefix counts, so the verdict does not depend on which plays happened
// to end first.
class LevelSearch {
  public:
    LevelSearch(std::filesystem::path map, const SearchLimits& limits);

    // The map's scripts: the first two candidates. Until then the level has nothing to play.
    void setScripts(const app::LevelCheckScripts& scripts);
    // The level's tappables, in the map's order: the tap orders follow the scripts. Fails the
    // level when a name cannot be written in a tap order.
    void setTappables(std::vector<std::string> tappables);
    // Ends the search with an error, as one line that starts with the map's path.
    void fail(const std::string& error);

    // The list of tappables has not been asked for yet.
    bool needsList() const { return !finished_ && !listing_; }
    void listAsked() { listing_ = true; }
    // The next candidate to play now, nullopt when none can start yet (or none is left). Orders
    // whose outcome follows from their shorter one are taken on the way, without a play.
    std::optional<std::size_t> nextPlay();
    // Candidates not yet played or taken.
    std::size_t playsLeft() const { return candidates_.size() - nextCandidate_; }
    void recordOutcome(std::size_t candidate, const app::LevelOutcome& outcome);

    // The play a child makes for a candidate.
    app::LevelPlayRequest request(std::size_t candidate) const;

    const std::filesystem::path& map() const { return map_; }
    const std::string& name() const { return name_; }
    const SearchLimits& limits() const { return limits_; }
    const app::LevelCheckScripts& scripts() const { return scripts_; }
    const std::vector<std::string>& tappables() const { return tappables_; }
    const std::vector<Candidate>& candidates() const { return candidates_; }
    // Set by fail(); empty for a level whose search ran to its end.
    const std::string& error() const { return error_; }
    bool finished() const { return finished_; }
    // How many candidates, from the first, the verdict rests on.
    std::size_t considered() const { return considered_; }
    // Of those: the plays made, the game seconds they simulated, and the tap orders that took
    // their shorter order's outcome. The same whichever plays ended first.
    int plays() const;
    double simulated() const;
    int known() const;
    // Every play made, those past the verdict's candidates too: what the search cost.
    int playsMade() const { return playsMade_; }
    double secondsPlayed() const { return secondsPlayed_; }

  private:
    void settle();

    std::filesystem::path map_;
    std::string name_;
    SearchLimits limits_;
    app::LevelCheckScripts scripts_;
    std::vector<std::string> tappables_;
    std::vector<Candidate> candidates_;  // winScript, loseScript, then the tap orders
    std::size_t nextCandidate_ = 0;
    bool listing_ = false, listed_ = false;
    std::string error_;
    bool finished_ = false;
    std::size_t considered_ = 0;
    int playsMade_ = 0;
    double secondsPlayed_ = 0;
};

// Whether a shorter order's outcome decides the longer order whose last tap comes at `lastTap`:
// it won or failed a frame or more before that tap could land.
bool endedBefore(const app::LevelOutcome& shorter, double lastTap);

}  // namespace verify
