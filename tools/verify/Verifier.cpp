/*
 * Drives the searches of all levels through one JobRunner. run() prepares the levels, then repeats
 * a cycle: fill the free slots with jobs from nextJob(), wait, pass each end to ended(), which
 * updates the LevelSearch it belongs to, and report what has finished. A level's index in levels_
 * ties this together: it travels in the JobTag and is what stopLevel() receives, so levels_ must
 * keep its order during a run.
 */
#include "verify/Verifier.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace verify {

namespace fs = std::filesystem;

Verifier::Verifier(Plays plays, JobRunner& runner, const SearchLimits& limits)
    : plays_(std::move(plays)), runner_(runner), limits_(limits) {}

Summary Verifier::run(const std::vector<fs::path>& maps, const OnReport& onReport) {
    levels_.clear();
    reported_ = 0;
    failed_ = 0;
    for (const auto& map : maps) levels_.push_back(prepare(map));
    while (true) {
        // Capacity is tested before nextJob(), which already marks work as handed out; a job taken
        // without a free slot would be lost.
        JobTag tag;
        while (runner_.running() < runner_.capacity() && nextJob(tag)) start(tag);
        if (runner_.running() == 0) break;
        for (const JobEnd& end : runner_.wait()) ended(end);
        reportFinished(onReport);
    }
    // Needed when the loop ends without a wait, as when no map could be read and no job ever
    // started.
    reportFinished(onReport);
    Summary summary;
    summary.levels = levels_.size();
    summary.failed = failed_;
    for (const LevelSearch& level : levels_) {
        summary.plays += level.playsMade();
        summary.simulated += level.secondsPlayed();
    }
    return summary;
}

LevelSearch Verifier::prepare(const fs::path& map) const {
    LevelSearch level(map, limits_);
    std::string error;
    // A map that cannot be read fails its own level only; the others are still searched.
    if (auto scripts = plays_.readScripts(map, error))
        level.setScripts(*scripts);
    else
        level.fail(error);
    return level;
}

bool Verifier::nextJob(JobTag& tag) {
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i].needsList()) {
            levels_[i].listAsked();
            // Candidate -1 stands for the list job; start() and ended() test for a negative value.
            tag = {i, -1};
            return true;
        }
    }
    std::vector<std::size_t> order(levels_.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Sorted afresh on each call, as the counts change. Ties keep the given order: 5, 9 and 5
    // plays left give levels 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return levels_[a].playsLeft() > levels_[b].playsLeft();
    });
    for (std::size_t i : order) {
        const auto candidate = levels_[i].nextPlay();
        // Taking the orders that need no play may have settled the level.
        stopIfFinished(i);
        if (candidate) {
            tag = {i, long(*candidate)};
            return true;
        }
    }
    return false;
}

void Verifier::start(const JobTag& tag) {
    const LevelSearch& level = levels_[tag.level];
    JobRunner::Work work;
    if (tag.candidate < 0) {
        // The map is captured by value, so the work does not depend on the level's entry staying
        // put.
        work = [this, map = level.map()] { return listJob(plays_, map); };
    } else {
        const auto candidate = std::size_t(tag.candidate);
        Play play{level.request(candidate),
                  describe(level.candidates()[candidate], level.tappables(), limits_.spacing)};
        work = [this, play = std::move(play)] { return playJob(plays_, play); };
    }
    std::string error;
    if (!runner_.start(tag, std::move(work), error)) fail(tag.level, error);
}

void Verifier::ended(const JobEnd& end) {
    LevelSearch& level = levels_[end.tag.level];
    // One wait() can return several ends of a level. If the first finishes it, stopLevel() cannot
    // take back the others, so they are dropped here.
    if (level.finished()) return;
    std::string error;
    const auto reply = readReply(end, error);
    if (!reply) return fail(end.tag.level, error);
    if (end.tag.candidate < 0) {
        auto names = tappablesOf(*reply);
        if (!names) return fail(end.tag.level, "unreadable list of tappables");
        level.setTappables(std::move(*names));
    } else {
        const auto outcome = outcomeOf(*reply);
        if (!outcome) return fail(end.tag.level, "unreadable outcome");
        level.recordOutcome(std::size_t(end.tag.candidate), *outcome);
    }
    stopIfFinished(end.tag.level);
}

void Verifier::fail(std::size_t level, const std::string& error) {
    levels_[level].fail(error);
    stopIfFinished(level);
}

// A finished level takes no more plays; the ones still running are stopped.
void Verifier::stopIfFinished(std::size_t level) {
    if (levels_[level].finished()) runner_.stopLevel(level);
}

void Verifier::reportFinished(const OnReport& onReport) {
    // Stops at the first unfinished level: while level 0 runs, finished levels 1 and 2 are held
    // back, then all three go out in one call.
    for (; reported_ < levels_.size() && levels_[reported_].finished(); ++reported_) {
        const LevelReport report = verify::report(levels_[reported_]);
        if (report.failed) ++failed_;
        onReport(levels_[reported_], report);
    }
}

}  // namespace verify
