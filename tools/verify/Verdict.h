#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "verify/Candidates.h"

namespace verify {

class LevelSearch;

// A loss: a play that fails the level, a tap order that has tapped everything and still ends
// below the goal (stuck), or the loseScript ending as its loseEnds says. A play held on the pause
// page, or won after it was lost, is neither.
bool isLoss(const Candidate& candidate, std::size_t tappableCount, game::LevelScripts::LoseEnd loseEnds);

// What a settled search shows. A level passes when something wins it and its winScript wins, when
// something loses it, when its loseScript does not win (and with loseEnds "fail" fails the level),
// and when no play wins it after losing it.
struct Verdict {
    const Candidate* best = nullptr;  // the most stars, a tap order before a script
    const Candidate* loss = nullptr;  // the first loss, a tap order before a script
    std::vector<std::string> faults;
};

Verdict judge(const LevelSearch& level);

struct LevelReport {
    bool failed = false;
    // "Level7.tmj   3 stars  Lever@1.3,PinTank@2.8  won at 7.3 s  lost by ... (stuck at 17.8 s)
    // 6 plays, 104 s simulated", or "NAME FAILED: PATH: what" (and the rest when it was searched).
    std::string line;
};

LevelReport report(const LevelSearch& level);

}  // namespace verify
