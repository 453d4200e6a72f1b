/*
 * Turns a level's two scripts and its list of tappables into the plays a search can make.
 * tapCandidates takes index orders from tapOrders, writes each as text with tapsText and has
 * LevelPlayer turn that text into a script. The functions keep no state between calls; the link
 * between an order and its shorter one is an index into the caller's list, so the caller must
 * append the result at firstIndex.
 */
#include "verify/Candidates.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace verify {

double tapTime(std::size_t index, double spacing) {
    return kFirstTap + spacing * double(index);
}

// Grows orders a layer at a time: each order of one length is extended by every index it lacks.
// With count 3 and limit 5 this gives [0], [1], [2], [0,1], [0,2]. An order's prefix therefore
// comes before it even when the limit cuts a layer short. A count of 0 gives no orders.
std::vector<std::vector<std::size_t>> tapOrders(std::size_t count, std::size_t limit) {
    std::vector<std::vector<std::size_t>> orders;
    std::vector<std::vector<std::size_t>> layer = {{}};
    for (std::size_t length = 1; length <= count && orders.size() < limit; ++length) {
        std::vector<std::vector<std::size_t>> longer;
        for (const auto& prefix : layer) {
            for (std::size_t i = 0; i < count && orders.size() < limit; ++i) {
                if (std::find(prefix.begin(), prefix.end(), i) != prefix.end()) continue;
                auto order = prefix;
                order.push_back(i);
                orders.push_back(order);
                longer.push_back(std::move(order));
            }
        }
        layer = std::move(longer);
    }
    return orders;
}

std::string tapsText(const std::vector<std::string>& tappables, const std::vector<std::size_t>& order,
                     double spacing) {
    std::string text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        char at[32];
        // %g keeps six significant digits and drops trailing zeros, so 3.0 is written as "@3".
        std::snprintf(at, sizeof at, "@%g", tapTime(i, spacing));
        if (i) text += ",";
        text += tappables[order[i]] + at;
    }
    return text;
}

std::string describe(const Candidate& candidate, const std::vector<std::string>& tappables, double spacing) {
    switch (candidate.kind) {
        case CandidateKind::winScript:
            return "winScript";
        case CandidateKind::loseScript:
            return "loseScript";
        case CandidateKind::taps:
            break;
    }
    return tapsText(tappables, candidate.order, spacing);
}

std::vector<Candidate> scriptCandidates(const app::LevelCheckScripts& scripts, const SearchLimits& limits) {
    Candidate win, lose;
    win.kind = CandidateKind::winScript;
    win.script = scripts.win;
    lose.kind = CandidateKind::loseScript;
    lose.script = scripts.lose;
    win.maxSeconds = lose.maxSeconds = limits.maxSeconds;
    // LevelSearch::settle reads these two by position, 0 and 1.
    return {win, lose};
}

namespace {

// Why no tap order can name a tappable; empty when one can.
std::string whyUnnameable(const std::string& name) {
    if (name.empty()) return "a tap order cannot name a tappable without a name";
    if (name.find(',') != std::string::npos)
        return "a tap order cannot name the tappable \"" + name + "\" (a comma ends a tap)";
    return {};
}

}  // namespace

std::optional<std::vector<Candidate>> tapCandidates(const std::vector<std::string>& tappables,
                                                    std::size_t firstIndex, const SearchLimits& limits,
                                                    std::string& error) {
    for (const auto& name : tappables) {
        error = whyUnnameable(name);
        if (!error.empty()) return std::nullopt;
    }
    std::vector<Candidate> candidates;
    std::map<std::vector<std::size_t>, long> index;
    for (auto& order : tapOrders(tappables.size(), limits.maxPlays)) {
        Candidate c;
        c.order = std::move(order);
        if (c.order.size() > 1) {
            // Shortest-first order means the prefix is already in the map. With firstIndex 2 and
            // three tappables, [0] is stored as 2 and [0,1] as 5, with parent 2.
            const auto shorter = index.find({c.order.begin(), c.order.end() - 1});
            if (shorter != index.end()) c.parent = shorter->second;
        }
        index[c.order] = long(firstIndex + candidates.size());
        // Orders hold at least one tap, so size() - 1 cannot wrap. Three taps at spacing 1.5 may
        // run until kFirstTap + 3 + settle, unless limits.maxSeconds is lower.
        c.maxSeconds =
            std::min(limits.maxSeconds, tapTime(c.order.size() - 1, limits.spacing) + limits.settle);
        // Parsed from the same text describe() prints, so a reported order and the played one have
        // the same rounded times.
        auto script = app::LevelPlayer::tapsToScript(tapsText(tappables, c.order, limits.spacing), error);
        if (!script) return std::nullopt;
        c.script = std::move(*script);
        candidates.push_back(std::move(c));
    }
    return candidates;
}

}  // namespace verify
