#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "LevelPlayer.h"
#include "verify/SearchLimits.h"

namespace verify {

enum class CandidateKind { winScript, loseScript, taps };

// One play a level's search may make: one of the map's own scripts, or an order of its tappables.
struct Candidate {
    CandidateKind kind = CandidateKind::taps;
    std::vector<std::size_t> order;  // tappable indexes, for tap orders
    long parent = -1;                // the candidate that is this order without its last tap
    std::string script;
    double maxSeconds = 0;
    bool done = false;
    bool played = false;  // false when it took its shorter order's outcome
    app::LevelOutcome outcome;
};

// When the tap at `index` of an order comes.
double tapTime(std::size_t index, double spacing);

// Every order of distinct tappables, shortest first, then in the map's order; at most `limit`.
std::vector<std::vector<std::size_t>> tapOrders(std::size_t count, std::size_t limit);

// An order in the form pinfish-level's --taps takes: "Lever@1.3,PinTank@2.8".
std::string tapsText(const std::vector<std::string>& tappables, const std::vector<std::size_t>& order,
                     double spacing);

// "winScript", "loseScript" or the taps.
std::string describe(const Candidate& candidate, const std::vector<std::string>& tappables, double spacing);

// The winScript and the loseScript, in that order.
std::vector<Candidate> scriptCandidates(const app::LevelCheckScripts& scripts, const SearchLimits& limits);

// The tap orders, each linked to its shorter order; candidate indexes start at `firstIndex`.
// nullopt with `error` when a tappable's name cannot be written in a tap order (a report's tap
// order is what pinfish-level --taps replays).
std::optional<std::vector<Candidate>> tapCandidates(const std::vector<std::string>& tappables,
                                                    std::size_t firstIndex, const SearchLimits& limits,
                                                    std::string& error);

}  // namespace verify
