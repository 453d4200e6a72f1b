/*
 * Judges a searched level and words its report line. judge() picks the best win and the first loss
 * among the candidates, faultsOf() derives the faults from those two and from the plays
 * themselves, and report() joins them with the text of outcomesText(). The code counts on
 * candidate 0 being the winScript, candidate 1 the loseScript and the tap orders following from 2.
 * A Verdict points into the level's candidates, so it must not outlive them.
 */
#include "verify/Verdict.h"

#include <cstdio>

#include "verify/LevelSearch.h"

namespace verify {

using LoseEnd = game::LevelScripts::LoseEnd;

bool isLoss(const Candidate& c, std::size_t tappableCount, LoseEnd loseEnds) {
    const app::LevelOutcome& o = c.outcome;
    if (o.won || o.paused || o.wonAfterLost) return false;
    switch (c.kind) {
        case CandidateKind::winScript:
            return o.lost;
        case CandidateKind::loseScript:
            // With loseEnds stuck, a loseScript that merely ends without a win is loss enough.
            return o.lost || loseEnds == LoseEnd::stuck;
        case CandidateKind::taps:
            // With 3 tappables, an order of 2 that ends without failing is no loss, since a tap is
            // still left; an order of 3 is.
            return o.lost || c.order.size() == tappableCount;
    }
    return false;
}

namespace {

// The reported win is the best of them all, the winScript's included, so its stars are always
// reached once the winScript wins.
std::vector<std::string> faultsOf(const LevelSearch& level, const Verdict& verdict) {
    std::vector<std::string> faults;
    const Candidate& win = level.candidates()[0];
    const Candidate& lose = level.candidates()[1];
    if (!verdict.best) faults.push_back("cannot be won");
    if (!verdict.loss) faults.push_back("cannot be lost");
    if (!win.outcome.won) faults.push_back("its winScript does not win");
    // A win hides the second fault, so the loseScript adds at most one. With loseEnds stuck, not
    // failing the level is no fault here.
    if (lose.outcome.won)
        faults.push_back("its loseScript wins");
    else if (level.scripts().loseEnds == LoseEnd::fail && !(lose.outcome.lost && !lose.outcome.paused))
        faults.push_back("its loseScript does not fail the level");
    // Every play made counts here, not only the ones the verdict rests on.
    for (const Candidate& c : level.candidates())
        if (c.done && c.outcome.wonAfterLost)
            faults.push_back("won after lost by " + describe(c, level.tappables(), level.limits().spacing));
    return faults;
}

std::string outcomesText(const LevelSearch& level, const Verdict& verdict) {
    const double spacing = level.limits().spacing;
    std::string line;
    // Reused for each part, so its text is appended to the line before the next part overwrites
    // it.
    char buffer[160];
    if (const Candidate* best = verdict.best) {
        // The string from describe() lives until the end of this statement, long enough for its
        // c_str().
        std::snprintf(buffer, sizeof buffer, "%d stars  %s  won at %.1f s", best->outcome.stars,
                      describe(*best, level.tappables(), spacing).c_str(), best->outcome.seconds);
        line += buffer;
    } else {
        line += "no win";
    }
    if (const Candidate* loss = verdict.loss) {
        // A loss without the lost flag got here through one of isLoss()'s stuck cases, hence the
        // second word.
        std::snprintf(buffer, sizeof buffer, "  lost by %s (%s at %.1f s)",
                      describe(*loss, level.tappables(), spacing).c_str(),
                      loss->outcome.lost ? "failed" : "stuck", loss->outcome.seconds);
        line += buffer;
    } else {
        line += "  no loss";
    }
    std::snprintf(buffer, sizeof buffer, "  %d plays, %.0f s simulated", level.plays(), level.simulated());
    line += buffer;
    if (level.known()) {
        std::snprintf(buffer, sizeof buffer, " (%d longer orders ended as their shorter one)", level.known());
        line += buffer;
    }
    return line;
}

// The level's name as the first column, 12 wide.
std::string padded(std::string name) {
    // "Level7.tmj" gets two spaces; a name longer than 12 is kept whole and pushes the rest of its
    // line to the right.
    if (name.size() < 12) name.resize(12, ' ');
    return name;
}

}  // namespace

Verdict judge(const LevelSearch& level) {
    Verdict verdict;
    // Tap orders first, in order, then the scripts: a script only wins the report with more stars.
    std::vector<const Candidate*> considered;
    // considered() bounds the tap orders that count; below 3 the loop adds none.
    for (std::size_t i = 2; i < level.considered(); ++i) considered.push_back(&level.candidates()[i]);
    considered.push_back(&level.candidates()[0]);
    considered.push_back(&level.candidates()[1]);
    for (const Candidate* c : considered) {
        // The strict comparison keeps the earlier candidate on a tie: with orders of 2, 3 and 3
        // stars the second stays best, and a winScript with 3 does not replace it.
        if (c->outcome.won && (!verdict.best || c->outcome.stars > verdict.best->outcome.stars))
            verdict.best = c;
        if (!verdict.loss && isLoss(*c, level.tappables().size(), level.scripts().loseEnds)) verdict.loss = c;
    }
    // Comes last because faultsOf() reads best and loss.
    verdict.faults = faultsOf(level, verdict);
    return verdict;
}

LevelReport report(const LevelSearch& level) {
    // A level with an error is not judged, as its search may have broken off before there were
    // outcomes to judge.
    if (!level.error().empty()) return {true, padded(level.name()) + " FAILED: " + level.error()};
    const Verdict verdict = judge(level);
    const std::string outcomes = outcomesText(level, verdict);
    if (verdict.faults.empty()) return {false, padded(level.name()) + " " + outcomes};
    std::string joined;
    // Two faults read "cannot be won, its winScript does not win".
    for (const auto& f : verdict.faults) joined += (joined.empty() ? "" : ", ") + f;
    return {true,
            padded(level.name()) + " FAILED: " + level.map().string() + ": " + joined + "; " + outcomes};
}

}  // namespace verify
