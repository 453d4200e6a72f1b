/*
 * Lets the verifier search levels that exist only as tables, and turns its result into plain
 * values a test can compare. search() gives the Verifier the callbacks of plays() and a job
 * runner; a play's outcome is looked up by its map and label. InlineRunner does the work already
 * in start() and keeps the end in `pending_` until wait() hands it out or stopLevel() drops it.
 * The callbacks hold a pointer to their FakeLevels, which must outlive them.
 */
#include "FakeLevels.h"

#include <utility>

namespace verify_test {

namespace fs = std::filesystem;
using app::LevelOutcome;

namespace {

LevelOutcome endedAt(double seconds) {
    LevelOutcome o;
    o.seconds = o.unscaledSeconds = seconds;
    return o;
}

}  // namespace

LevelOutcome wonAt(int stars, double seconds) {
    LevelOutcome o = endedAt(seconds);
    o.won = true;
    o.stars = stars;
    return o;
}

LevelOutcome failedAt(double seconds) {
    LevelOutcome o = endedAt(seconds);
    o.lost = true;
    return o;
}

// The level player reports a pause as `lost` too; `paused` tells them apart.
LevelOutcome pausedAt(double seconds) {
    LevelOutcome o = failedAt(seconds);
    o.paused = true;
    return o;
}

// Builds on a failed play, so `lost` stays set beside the later win.
LevelOutcome wonAfterLostAt(double seconds) {
    LevelOutcome o = failedAt(seconds);
    o.wonAfterLost = true;
    return o;
}

verify::Plays FakeLevels::plays() {
    verify::Plays plays;
    plays.readScripts = [this](const fs::path& map,
                               std::string& error) -> std::optional<app::LevelCheckScripts> {
        // A map that is not in the table is reported as an error, which is how a test gets a level
        // that cannot start. The other two callbacks use at(), which throws for such a map.
        const auto level = levels.find(map.string());
        if (level == levels.end()) {
            error = "no such file";
            return std::nullopt;
        }
        return level->second.scripts;
    };
    plays.listTappables = [this](const fs::path& map, std::string&) {
        return std::optional(levels.at(map.string()).tappables);
    };
    plays.play = [this](const verify::Play& play, std::string&) {
        played.push_back(play.request.map.string() + " " + play.label);
        const FakeLevel& level = levels.at(play.request.map.string());
        // A label without a row ends at the request's time limit, neither won nor lost.
        const auto outcome = level.outcomes.find(play.label);
        return std::optional(outcome != level.outcomes.end() ? outcome->second
                                                             : endedAt(play.request.maxSeconds));
    };
    return plays;
}

bool InlineRunner::start(const verify::JobTag& tag, Work work, std::string&) {
    verify::JobEnd end;
    end.tag = tag;
    end.output = work();
    pending_.push_back(std::move(end));
    return true;
}

// Needs at least one pending end: with none there is no element for `next` to point to.
std::vector<verify::JobEnd> InlineRunner::wait() {
    const auto next = ends_ == Ends::oldestFirst ? pending_.begin() : pending_.end() - 1;
    // The end is moved out before the erase, which invalidates `next`.
    std::vector<verify::JobEnd> ended = {std::move(*next)};
    pending_.erase(next);
    return ended;
}

// The plays have already run; what is dropped is their ends, so a later wait() no longer returns
// them.
void InlineRunner::stopLevel(std::size_t level) {
    std::erase_if(pending_, [level](const verify::JobEnd& end) { return end.tag.level == level; });
}

verify::SearchLimits testLimits() {
    verify::SearchLimits limits;
    // The labels in the tests' tables rest on this spacing: taps at 1.3, 2.8 and 4.3 s.
    limits.spacing = 1.5;
    limits.settle = 8;
    return limits;
}

std::vector<Searched> search(FakeLevels& fake, const std::vector<std::string>& maps,
                             verify::JobRunner& runner, const verify::SearchLimits& limits) {
    std::vector<fs::path> paths(maps.begin(), maps.end());
    std::vector<Searched> searched;
    verify::Verifier verifier(fake.plays(), runner, limits);
    verifier.run(paths, [&](const verify::LevelSearch& level, const verify::LevelReport& report) {
        Searched s;
        s.line = report.line;
        s.failed = report.failed;
        // A level that ended in an error is not judged, so its labels and faults stay empty.
        if (level.error().empty()) {
            const verify::Verdict verdict = verify::judge(level);
            const auto label = [&](const verify::Candidate* c) {
                return c ? verify::describe(*c, level.tappables(), level.limits().spacing) : std::string();
            };
            s.best = label(verdict.best);
            s.loss = label(verdict.loss);
            s.faults = verdict.faults;
        }
        s.plays = level.plays();
        s.known = level.known();
        searched.push_back(std::move(s));
    });
    return searched;
}

}  // namespace verify_test
