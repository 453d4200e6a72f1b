#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelplay/LevelScripts.h"

namespace app {

// How one headless play of a level ended. Won: the level-complete sequence started; lost: the
// level failed. Seconds are game time.
struct LevelOutcome {
    bool won = false;
    bool lost = false;
    int stars = 0;
    double seconds = 0;
    // Unscaled seconds at the end, the clock input scripts run on.
    double unscaledSeconds = 0;
    // Held on the pause page at the end (a tap that hit the pause button): the level neither
    // failed nor played on, whatever `lost` says.
    bool paused = false;
    // The level failed and then completed anyway in the seconds played past the loss: a fault of
    // the level or of the game, never an outcome a player may see.
    bool wonAfterLost = false;
};

// A map's check plays, read from its file (the root's LevelScripts map properties).
struct LevelCheckScripts {
    std::string win, lose;
    game::LevelScripts::LoseEnd loseEnds = game::LevelScripts::LoseEnd::fail;
};

struct LevelScreenshot {
    double atSeconds = 0;
    std::string file;
};

struct LevelPlayRequest {
    std::filesystem::path map;
    std::string script;  // input script text; empty plays without input
    std::string source;  // names the script in parse errors
    double maxSeconds = 40;
    // Taken on an offscreen display, opened only when there are any; they may lie past the end
    // of the play (the frames go on to show the result page).
    std::vector<LevelScreenshot> screenshots;
};

// Plays levels headless in the real level scene, as a first launch would (empty memory store,
// silent sound), with fixed 1/60 s frames as fast as they go. A map the scene holds is played in
// its place there (its level number, hint and fish as shipped); any other map is loaded as the
// scene's only level, with a fish at its "FishSpot" point. Used by pinfish-level and
// pinfish-verify. Each call starts from fresh process-wide state.
class LevelPlayer {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    // A lost level is played on this long, so that a win after the loss shows.
    static constexpr double kPastLossSeconds = 6.0;

    // Stops at the first of won / lost / maxSeconds (a loss is played on kPastLossSeconds more, to
    // see that it stays a loss); nullopt with `error` when the map or the script cannot be played.
    static std::optional<LevelOutcome> play(const LevelPlayRequest& request, std::string& error);

    // The names of the objects a player taps in the level (everything tagged "Pin" under the
    // level's root: pins, levers, path-mover buttons), each once, in the map's order.
    static std::optional<std::vector<std::string>> tappables(const std::filesystem::path& map,
                                                             std::string& error);

    static std::optional<LevelCheckScripts> readScripts(const std::filesystem::path& map, std::string& error);

    // "Pin@1.5,Other@3" as script lines; nullopt with `error` on a bad entry.
    static std::optional<std::string> tapsToScript(std::string_view taps, std::string& error);

    // {"won": bool, "lost": bool, "stars": n, "seconds": s}, and "wonAfterLost": true when it was
    static std::string toJson(const LevelOutcome& outcome);
};

}  // namespace app
