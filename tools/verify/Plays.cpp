/*
 * Carries a job's result across as one text line. levelPlayerPlays() binds the callbacks to
 * LevelPlayer; listJob() and playJob() call them and encode what comes back as JSON behind an "ok
 * " prefix, or a message behind "error ". On the receiving end readReply() strips the prefix and
 * parses, and tappablesOf() or outcomeOf() then checks the shape. Prefixes and JSON keys are
 * spelled out in both halves, so a change to one needs the same change in the other.
 */
#include "verify/Plays.h"

#include <exception>
#include <sstream>
#include <system_error>

namespace verify {

namespace fs = std::filesystem;
using app::LevelOutcome;
using app::LevelPlayer;

Plays levelPlayerPlays() {
    Plays plays;
    plays.readScripts = [](const fs::path& map, std::string& error) -> std::optional<app::LevelCheckScripts> {
        std::error_code ec;
        // With the error code overload a failed lookup gives false instead of throwing, so a
        // directory or an unreachable path also ends as "no such file".
        if (!fs::is_regular_file(map, ec)) {
            error = "no such file";
            return std::nullopt;
        }
        return LevelPlayer::readScripts(map, error);
    };
    plays.listTappables = [](const fs::path& map, std::string& error) {
        return LevelPlayer::tappables(map, error);
    };
    plays.play = [](const Play& play, std::string& error) { return LevelPlayer::play(play.request, error); };
    return plays;
}

std::string listJob(const Plays& plays, const fs::path& map) {
    std::string error;
    try {
        auto names = plays.listTappables(map, error);
        if (!names) return "error " + error;
        const nlohmann::json list = *names;
        // dump() throws on a name that is not valid UTF-8; the handler below turns that into an
        // error line as well.
        return "ok " + list.dump();
    } catch (const std::exception& e) {
        return std::string("error ") + e.what();
    }
}

std::string playJob(const Plays& plays, const Play& play) {
    std::string error;
    try {
        auto outcome = plays.play(play, error);
        if (!outcome) return "error " + error;
        const nlohmann::json json = {{"won", outcome->won},
                                     {"lost", outcome->lost},
                                     {"stars", outcome->stars},
                                     {"seconds", outcome->seconds},
                                     {"unscaledSeconds", outcome->unscaledSeconds},
                                     {"paused", outcome->paused},
                                     {"wonAfterLost", outcome->wonAfterLost}};
        return "ok " + json.dump();
    } catch (const std::exception& e) {
        return std::string("error ") + e.what();
    }
}

std::optional<nlohmann::json> readReply(const JobEnd& end, std::string& error) {
    const std::string& out = end.output;
    // rfind with position 0 matches at the very start only. "error no such file" leaves "no such
    // file" after the six characters of the prefix.
    if (out.rfind("error ", 0) == 0) {
        error = out.substr(6);
        return std::nullopt;
    }
    if (out.rfind("ok ", 0) != 0) {
        std::ostringstream what;
        what << "a play ";
        if (end.signal)
            what << "crashed (signal " << end.signal << ")";
        else
            what << "ended without an outcome (exit " << end.exitCode << ")";
        error = what.str();
        return std::nullopt;
    }
    // With exceptions off, a line cut short such as "ok {" parses to a discarded value. That is
    // neither an array nor an object, so tappablesOf() and outcomeOf() answer nullopt for it.
    return nlohmann::json::parse(out.substr(3), nullptr, false);
}

std::optional<std::vector<std::string>> tappablesOf(const nlohmann::json& reply) {
    if (!reply.is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& name : reply) {
        if (!name.is_string()) return std::nullopt;
        names.push_back(name.get<std::string>());
    }
    return names;
}

std::optional<LevelOutcome> outcomeOf(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    LevelOutcome o;
    // A missing key falls back to the default given here.
    o.won = reply.value("won", false);
    o.lost = reply.value("lost", false);
    o.stars = reply.value("stars", 0);
    o.seconds = reply.value("seconds", 0.0);
    o.unscaledSeconds = reply.value("unscaledSeconds", 0.0);
    o.paused = reply.value("paused", false);
    o.wonAfterLost = reply.value("wonAfterLost", false);
    return o;
}

}  // namespace verify
