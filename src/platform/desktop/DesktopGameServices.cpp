/*
 * Holds best scores and achievement progress in two maps, each mirrored by a JSON file in the data
 * folder. Construction loads both files; one with the wrong shape is set aside and its map stays
 * empty. Reports count only after a successful sign-in: an accepted one changes the map, writes
 * that whole map to its file and puts the old map back if the write fails. Callbacks run before
 * the sign-in or report method returns.
 */
#include "platform/desktop/DesktopGameServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Joins messages with "; " so that trouble in both files fits in the one loadError_ text.
void addError(std::string& all, const std::string& one) {
    if (!all.empty()) all += "; ";
    all += one;
}

// A whole number that fits `T`; JSON allows any size, and a cast would wrap it.
template <class T>
bool fitsWhole(const nlohmann::json& v) {
    // Non-negative parsed integers are held as unsigned, so they are compared unsigned: for int,
    // 2147483647 passes and 2147483648 does not. Read as int64 instead, a value of 2^63 or more
    // would turn negative and slip through for long long.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
    // Floats end here, even 3.0, which the JSON library does not hold as an integer.
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    return n >= std::int64_t(std::numeric_limits<T>::min()) &&
           n <= std::int64_t(std::numeric_limits<T>::max());
}

}  // namespace

DesktopGameServices::DesktopGameServices(std::filesystem::path dataFolder, bool signInSucceeds)
    : scoresFile_(dataFolder / "leaderboards.json"),
      achievementsFile_(dataFolder / "achievements.json"),
      signInSucceeds_(signInSucceeds) {
    // Runs in the body because it fills the maps and loadError_, which are declared after the
    // files and exist only by now.
    load();
}

void DesktopGameServices::load() {
    nlohmann::json doc;
    std::string error;
    if (scoresFile_.read(doc, error) == JsonDataFile::Read::Ok) {
        const auto boards = doc.is_object() ? doc.find("leaderboards") : doc.end();
        bool good = doc.is_object() && boards != doc.end() && boards->is_object();
        // Entries gather here first, so one bad entry rejects the whole file and scores_ never
        // holds part of it.
        std::map<std::string, Score> read;
        if (good) {
            for (auto it = boards->begin(); it != boards->end() && good; ++it) {
                const auto& v = it.value();
                // Each contains() must come before the lookup it guards: v is const, and
                // operator[] on a const object is undefined for a missing key.
                good = v.is_object() && v.contains("best") && fitsWhole<long long>(v["best"]) &&
                       v.contains("submissions") && fitsWhole<int>(v["submissions"]) &&
                       v["submissions"].get<long long>() >= 0;
                if (good)
                    read[it.key()] = {it.key(), v["best"].get<long long>(), v["submissions"].get<int>()};
            }
        }
        if (good) {
            scores_ = std::move(read);
        } else {
            error = scoresFile_.path().string() +
                    ": expected {\"leaderboards\": {ID: {\"best\": whole number, \"submissions\": whole "
                    "number}}}";
            scoresFile_.setAside("not a leaderboard file");
        }
    }
    // Holds the shape message from above or whatever read() reported.
    if (!error.empty()) addError(loadError_, error);

    // Both variables serve the second file too; a message left over from the first could be added
    // to loadError_ twice.
    doc = nullptr;
    error.clear();
    if (achievementsFile_.read(doc, error) == JsonDataFile::Read::Ok) {
        const auto list = doc.is_object() ? doc.find("achievements") : doc.end();
        bool good = doc.is_object() && list != doc.end() && list->is_object();
        std::map<std::string, double> read;
        if (good) {
            for (auto it = list->begin(); it != list->end() && good; ++it) {
                // The type test comes first because get<double>() throws on a string or an object.
                // Both 0 and 100 are accepted.
                good = it.value().is_number() && it.value().get<double>() >= 0 &&
                       it.value().get<double>() <= 100;
                if (good) read[it.key()] = it.value().get<double>();
            }
        }
        if (good) {
            achievements_ = std::move(read);
        } else {
            error = achievementsFile_.path().string() +
                    ": expected {\"achievements\": {ID: percent from 0 to 100}}";
            achievementsFile_.setAside("not an achievements file");
        }
    }
    if (!error.empty()) addError(loadError_, error);
}

void DesktopGameServices::activate(bool diagnosticLog) {
    activated_ = true;
    diagnosticLog_ = diagnosticLog;
    if (diagnosticLog_)
        engine::logInfo("desktop game services: active, sign-in ", signInSucceeds_ ? "succeeds" : "fails");
}

void DesktopGameServices::setDefaultLeaderboard(const std::string& leaderboardId) {
    defaultLeaderboard_ = leaderboardId;
}

// Shared by both sign-in methods. signedIn_ is set before done runs, so the callback can already
// report a score, and nothing here clears it afterwards.
void DesktopGameServices::signInNow(const char* how, const Result& done) {
    if (signInSucceeds_) signedIn_ = true;
    if (diagnosticLog_)
        engine::logInfo("desktop game services: ", how, " sign-in ",
                        signInSucceeds_ ? "succeeded" : "failed");
    if (done) done(signInSucceeds_);
}

void DesktopGameServices::signInSilently(Result done) {
    signInNow("silent", done);
}

void DesktopGameServices::signIn(Result done) {
    signInNow("interactive", done);
}

// Calling an empty std::function throws, so without a handler the request ends as a warning.
void DesktopGameServices::showScreen(Screen screen) {
    if (show_)
        show_(screen);
    else
        engine::logWarning("desktop game services: no in-game page to show the ",
                           screen == Screen::Leaderboards ? "leaderboard" : "achievements");
}

void DesktopGameServices::showLeaderboards() {
    showScreen(Screen::Leaderboards);
}

void DesktopGameServices::showAchievements() {
    showScreen(Screen::Achievements);
}

void DesktopGameServices::reportScore(long long score, const std::string& leaderboardId, Result done) {
    bool ok = signedIn_ && !leaderboardId.empty();
    if (ok) {
        // Copied before operator[] below can add an entry, so undoing a failed write also removes
        // a board that was new.
        auto previous = scores_;
        auto& entry = scores_[leaderboardId];
        entry.leaderboardId = leaderboardId;
        // The first submission is taken as it is: max against a starting 0 would turn a first
        // score of -5 into 0. Later ones only raise the best.
        entry.best = entry.submissions == 0 ? score : std::max(entry.best, score);
        // Stays at the largest int once reached, as signed overflow is undefined.
        if (entry.submissions < std::numeric_limits<int>::max()) ++entry.submissions;
        std::string error;
        ok = saveScores(error);
        if (!ok) scores_ = std::move(previous);
    }
    // Runs once scores_ is settled, kept or put back, so a callback that calls scores() sees the
    // outcome.
    if (done) done(ok);
}

void DesktopGameServices::reportProgress(const std::string& achievementId, double percent, Result done) {
    // Without the finite test, an infinite percent would be clamped to 100 and count as complete.
    bool ok = signedIn_ && !achievementId.empty() && std::isfinite(percent);
    if (ok) {
        auto previous = achievements_;
        // Progress never goes back, as on the phone services.
        double& stored = achievements_[achievementId];
        // A new entry starts at 0. With 40 stored, a report of 25 leaves 40 and one of 130 gives
        // 100, so the value stays in the range load() accepts.
        stored = std::max(stored, std::clamp(percent, 0.0, 100.0));
        std::string error;
        ok = saveAchievements(error);
        if (!ok) achievements_ = std::move(previous);
    }
    if (done) done(ok);
}

bool DesktopGameServices::saveScores(std::string& error) const {
    nlohmann::json boards = nlohmann::json::object();
    // The ID is written only as the key; load() fills leaderboardId from it again.
    for (const auto& [id, s] : scores_) boards[id] = {{"best", s.best}, {"submissions", s.submissions}};
    return scoresFile_.write({{"leaderboards", boards}}, error);
}

bool DesktopGameServices::saveAchievements(std::string& error) const {
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [id, p] : achievements_) list[id] = p;
    return achievementsFile_.write({{"achievements", list}}, error);
}

std::string DesktopGameServices::describe() const {
    return std::string("DesktopGameServices(") + (signedIn_ ? "signed in" : "signed out") + ")";
}

std::vector<GameServices::Score> DesktopGameServices::scores() const {
    std::vector<Score> out;
    // Copies in map order, so the list is sorted by ID and not by score.
    for (const auto& [id, s] : scores_) out.push_back(s);
    return out;
}

std::vector<GameServices::Achievement> DesktopGameServices::achievements() const {
    std::vector<Achievement> out;
    for (const auto& [id, p] : achievements_) out.push_back({id, p});
    return out;
}

}  // namespace platform
