/*
 * Decides what to play next for one level and when enough is known to stop. Call setScripts before
 * setTappables, since the tap orders are numbered after the scripts. The caller then alternates
 * nextPlay and recordOutcome, in which outcomes may arrive in a different order than the plays
 * were handed out. Each new outcome goes through settle, which sets considered_, the prefix that
 * plays, simulated and known count over.
 */
#include "verify/LevelSearch.h"

#include <algorithm>
#include <utility>

#include "verify/Verdict.h"

namespace verify {

bool endedBefore(const app::LevelOutcome& shorter, double lastTap) {
    // The comparison is strict: an ending exactly one frame before the last tap does not count. A
    // play that neither won nor lost decides nothing, because the extra tap could still change it.
    return (shorter.won || shorter.lost) && shorter.unscaledSeconds + app::LevelPlayer::kFrame < lastTap;
}

LevelSearch::LevelSearch(std::filesystem::path map, const SearchLimits& limits)
    : map_(std::move(map)), name_(map_.filename().string()), limits_(limits) {}

void LevelSearch::setScripts(const app::LevelCheckScripts& scripts) {
    scripts_ = scripts;
    candidates_ = scriptCandidates(scripts, limits_);
}

void LevelSearch::setTappables(std::vector<std::string> tappables) {
    tappables_ = std::move(tappables);
    std::string error;
    auto orders = tapCandidates(tappables_, candidates_.size(), limits_, error);
    if (!orders) return fail(error);
    candidates_.insert(candidates_.end(), std::make_move_iterator(orders->begin()),
                       std::make_move_iterator(orders->end()));
    listed_ = true;
    // The scripts may already be done, and a level without tappables gets no later outcome that
    // would finish it.
    settle();
}

void LevelSearch::fail(const std::string& error) {
    const std::string path = map_.string();
    // The first error stays, and a message that already starts with the path does not get it
    // twice.
    if (error_.empty()) error_ = error.rfind(path, 0) == 0 ? error : path + ": " + error;
    std::replace(error_.begin(), error_.end(), '\n', ' ');
    finished_ = true;
}

std::optional<std::size_t> LevelSearch::nextPlay() {
    // The scripts can go before the list is in; the tap orders only after.
    while (!finished_ && nextCandidate_ < candidates_.size()) {
        Candidate& c = candidates_[nextCandidate_];
        if (c.kind == CandidateKind::taps && !listed_) break;
        if (c.parent >= 0) {
            const Candidate& shorter = candidates_[std::size_t(c.parent)];
            // Waits rather than skipping ahead, which keeps candidates handed out in order; a
            // later call resumes here once the shorter order is done.
            if (!shorter.done) break;
            if (endedBefore(shorter.outcome, tapTime(c.order.size() - 1, limits_.spacing))) {
                c.outcome = shorter.outcome;
                // Marked done but not played, so a still longer order can take the outcome in turn
                // while its seconds are not counted again.
                c.done = true;
                ++nextCandidate_;
                settle();
                continue;
            }
        }
        return nextCandidate_++;
    }
    return std::nullopt;
}

void LevelSearch::recordOutcome(std::size_t candidate, const app::LevelOutcome& outcome) {
    Candidate& c = candidates_[candidate];
    c.outcome = outcome;
    c.done = true;
    c.played = true;
    // Counted even after the search has finished, when settle returns at once.
    ++playsMade_;
    secondsPlayed_ += outcome.seconds;
    settle();
}

int LevelSearch::plays() const {
    return int(std::count_if(candidates_.begin(), candidates_.begin() + long(considered_),
                             [](const Candidate& c) { return c.played; }));
}

double LevelSearch::simulated() const {
    double seconds = 0;
    for (std::size_t i = 0; i < considered_; ++i)
        if (candidates_[i].played) seconds += candidates_[i].outcome.seconds;
    return seconds;
}

int LevelSearch::known() const {
    return int(std::count_if(candidates_.begin(), candidates_.begin() + long(considered_),
                             [](const Candidate& c) { return c.done && !c.played; }));
}

app::LevelPlayRequest LevelSearch::request(std::size_t candidate) const {
    const Candidate& c = candidates_[candidate];
    app::LevelPlayRequest request;
    request.map = map_;
    request.script = c.script;
    request.source = name_ + (c.kind == CandidateKind::winScript    ? ":winScript"
                              : c.kind == CandidateKind::loseScript ? ":loseScript"
                                                                    : ":taps");
    request.maxSeconds = c.maxSeconds;
    return request;
}

// Walks the tap orders from index 2 and gives up at the first one still open, even if later ones
// are in. If 3 is a 3-star win and 5 a loss, nothing settles until 2 and 4 are done too;
// considered_ then becomes 6. The scripts must be done, but their outcomes do not count towards
// the win or the loss.
void LevelSearch::settle() {
    if (finished_ || !listed_ || !candidates_[0].done || !candidates_[1].done) return;
    bool threeStars = false, loss = false;
    std::size_t i = 2;
    for (; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if (!c.done) return;
        threeStars = threeStars || (c.outcome.won && c.outcome.stars >= 3);
        loss = loss || isLoss(c, tappables_.size(), scripts_.loseEnds);
        if (threeStars && loss) {
            // Makes i a count that includes the deciding order, as it is when the loop runs to the
            // end.
            ++i;
            break;
        }
    }
    considered_ = i;
    finished_ = true;
}

}  // namespace verify
