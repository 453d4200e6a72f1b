#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "screens/UiHandler.h"
#include "support/GameSceneFixture.h"
#include "support/LevelScript.h"

namespace flow_test {

// The real scenes headless, with helpers to play the shipped levels and watch the pages.
class FlowSceneTest : public testing_support::GameSceneFixture {
  protected:
    // The scene's screen controller; fails the test when there is none.
    game::UiHandler& handler();
    // Plays the current level to its own level-complete page; false when it does not get there.
    // A page the level starts under (the fish collection) is left first, as a player does.
    bool winCurrentLevel();
    bool leavePageOverLevel(bool record);

    // Recording a run: what the test plays in process, written down as the game binary's input
    // script, so that `pinfish --headless --script` replays the same run from a fresh install. Times
    // are unscaled seconds since the scene loaded, which is the script's clock in the binary.
    // Plays the current level to its complete page as winCurrentLevel does, recording its pins.
    bool recordWinCurrentLevel();
    // The new fish's panel over the level-complete page, when it is up, as a player leaves it: see
    // the fish, then back to the page. Recorded.
    bool recordLeaveFishUnlock();
    // From the level-complete page to the next level, recorded: the new fish's panel, then next.
    bool recordNextLevel();
    // Waits until the named button takes taps, then a little more (the binary's script player may
    // see a page a frame later than the test does), and taps it, recorded.
    bool recordTapWhenReady(std::string_view name);
    // Presses and releases the back key (a frame each), recorded.
    void recordBackKey();
    // Taps a UI object as tapObject does and records the tap.
    bool recordTap(std::string_view name);
    std::string recordedScript;
};

// A recorded run replayed by the game binary, headless, from a fresh install in its own data
// folder (removed with the object): the saved state afterwards and the game's log.
struct Replay {
    explicit Replay(const std::string& name);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Runs `pinfish --headless` on the script for `seconds`; extra arguments go after (screenshots).
    // Fills saved (the "pinfish-prefs" dump) and log; false with the reason in error on a failure.
    bool run(const std::string& scene, const std::string& script, double seconds,
             const std::vector<std::string>& extraArgs = {});
    // The saved integer under a key, or fallback when the run saved none.
    int savedInt(std::string_view key, int fallback = 0) const;
    // Every wallet credit of the run, in order, as the wallet logs them.
    std::vector<int> credits() const;

    std::filesystem::path dataDir;
    nlohmann::json saved;
    std::string log;
    std::string error;
};

// A script with every "T tapobj NAME" of a world object turned into "T tap X Y" on its canvas point
// (the binary's script player finds only UI objects by name).
std::string withCanvasTaps(const std::string& script,
                           const std::function<std::optional<engine::Vec2>(const std::string&)>& at);

}  // namespace flow_test
