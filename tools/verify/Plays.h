#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelPlayer.h"
#include "verify/JobRunner.h"

namespace verify {

// One play the search asks for.
struct Play {
    app::LevelPlayRequest request;
    std::string label;  // "winScript", "loseScript" or the taps, as the report names it
};

// What the search needs of a level. levelPlayerPlays() plays them in the real level scene; tests
// give outcomes from a table. Each returns nullopt with `error` when the level cannot be played.
struct Plays {
    std::function<std::optional<app::LevelCheckScripts>(const std::filesystem::path& map, std::string& error)>
        readScripts;
    std::function<std::optional<std::vector<std::string>>(const std::filesystem::path& map,
                                                          std::string& error)>
        listTappables;
    std::function<std::optional<app::LevelOutcome>(const Play& play, std::string& error)> play;
};

Plays levelPlayerPlays();

// The line a job sends back: "ok [names]", "ok {outcome}" or "error what". Exceptions of the
// work become error lines.
std::string listJob(const Plays& plays, const std::filesystem::path& map);
std::string playJob(const Plays& plays, const Play& play);

// What an ended job's "ok" line holds; nullopt with `error` for an error line or a job that
// ended without a line (a crash).
std::optional<nlohmann::json> readReply(const JobEnd& end, std::string& error);
// nullopt when the reply is not of that kind.
std::optional<std::vector<std::string>> tappablesOf(const nlohmann::json& reply);
std::optional<app::LevelOutcome> outcomeOf(const nlohmann::json& reply);

}  // namespace verify
