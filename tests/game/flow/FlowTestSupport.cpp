/*
 * Plays the game for the flow tests and writes the same input down as a timed script, so that the
 * pinfish binary can repeat the run. The recording methods stamp their lines with the engine's
 * unscaled clock and collect them in recordedScript while the input also acts in process. Replay
 * writes that script to a data folder of its own, runs the binary on it with the default seed, and
 * keeps the log and the saved values. savedInt() and credits() read what run() stored, so run()
 * comes first.
 */
#include "FlowTestSupport.h"
#include "screens/ScreenPages.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Runtime.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/GameManager.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

namespace flow_test {

using testing_support::currentLevel;
using testing_support::levelMapProperty;
using testing_support::levelObjectOnCanvas;
using testing_support::shiftedScript;

// Throws instead of handing out a null reference, so a scene without the handler ends the test
// with a message.
game::UiHandler& FlowSceneTest::handler() {
    auto* ui = game::UiHandler::instance();
    if (!ui) throw std::runtime_error("the scene has no UiHandler");
    return *ui;
}

// True at once when the page is not up. Otherwise it taps back, into the recording if record is
// set, and is false if page 0 does not show within 5 s.
bool FlowSceneTest::leavePageOverLevel(bool record) {
    // Every sixth level starts under the fish collection; its pins take no tap through the page.
    if (!pageShown(game::ScreenPages::kFishCollectionPage)) return true;
    if (!(record ? recordTapWhenReady("FishBackBtn") : tapWhenReady("FishBackBtn"))) return false;
    return advanceUntil([this] { return pageShown(0); }, 5);
}

bool FlowSceneTest::winCurrentLevel() {
    if (!leavePageOverLevel(false)) return false;
    // The page of an earlier complete may still be leaving: wait for this level's own complete.
    const int completes = game::LevelPlayState::completesCount;
    playLevelScript("winScript");
    // Both conditions are needed: with 3 completes before, it waits for a fourth and for the page
    // to be up, and gives up after 30 s.
    return advanceUntil(
        [this, completes] {
            return game::LevelPlayState::completesCount > completes &&
                   pageShown(game::GameManager::kLevelCompletePage);
        },
        30);
}

bool FlowSceneTest::recordWinCurrentLevel() {
    // The page is left before the clock is read below, so the win script is stamped from the
    // moment the level is free. winCurrentLevel() asks again, finds no page and goes straight on
    // to the script.
    if (!leavePageOverLevel(true)) return false;
    engine::GameObject* level = currentLevel();
    if (!level) return false;
    const std::string script =
        withCanvasTaps(levelMapProperty(level->name(), "winScript"),
                       [](const std::string& name) { return levelObjectOnCanvas(name); });
    recordedScript += shiftedScript(script, engine().clock().unscaledTime());
    return winCurrentLevel();
}

// Having no unlock to leave counts as success: a missing or inactive button returns true and
// records nothing.
bool FlowSceneTest::recordLeaveFishUnlock() {
    engine::GameObject* seeFish = engine().world().find("SeeFishBtn");
    if (!seeFish || !seeFish->activeInHierarchy()) return true;
    return recordTapWhenReady("SeeFishBtn") && recordTapWhenReady("FishBackBtn");
}

bool FlowSceneTest::recordNextLevel() {
    return recordLeaveFishUnlock() && recordTapWhenReady("NextBtn");
}

bool FlowSceneTest::recordTapWhenReady(std::string_view name) {
    if (!waitUntilTappable(name)) return false;
    // The recorded time falls at least 0.1 s after the object became tappable here, which leaves
    // the replay that much slack.
    advanceSeconds(0.1);
    return recordTap(name);
}

void FlowSceneTest::recordBackKey() {
    std::ostringstream line;
    line << engine().clock().unscaledTime() << " key back\n";
    recordedScript += line.str();
    pressBack();
}

bool FlowSceneTest::recordTap(std::string_view name) {
    std::ostringstream line;
    // The line is built before the tap, so it carries the time the tap began, but it joins the
    // script only if the tap succeeded.
    line << engine().clock().unscaledTime() << " tapobj " << name << "\n";
    if (!tapObject(name)) return false;
    recordedScript += line.str();
    return true;
}

// Turns taps on named objects into taps on points: "1.5 tapobj Pin # first" with Pin at (300, 800)
// becomes "1.5 tap 300 800". Other lines pass unchanged. Points are looked up during this call,
// not when the taps play, and a name without a point throws.
std::string withCanvasTaps(const std::string& script,
                           const std::function<std::optional<engine::Vec2>(const std::string&)>& at) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    const std::regex tapobj(R"(^\s*([0-9.]+)\s+tapobj\s+(\S+)\s*(#.*)?$)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, tapobj)) {
            const auto point = at(m[2].str());
            if (!point) throw std::runtime_error("no object " + m[2].str() + " in the level");
            out << m[1].str() << " tap " << point->x << " " << point->y << "\n";
        } else {
            out << line << "\n";
        }
    }
    return out.str();
}

// The process id keeps test processes running side by side apart. Within one process the name must
// be unique, since a second Replay of the same name empties the first one's folder.
Replay::Replay(const std::string& name)
    : dataDir(std::filesystem::temp_directory_path() /
              ("pinfish-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
}

Replay::~Replay() {
    // PINFISH_KEEP_REPLAY=1 keeps the folder (script, log, screenshots) to look at a failed run.
    if (const char* keep = std::getenv("PINFISH_KEEP_REPLAY"); keep && *keep == '1') return;
    // The error_code form does not throw; an exception leaving a destructor would end the whole
    // test process.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

bool Replay::run(const std::string& scene, const std::string& script, double seconds,
                 const std::vector<std::string>& extraArgs) {
    const auto scriptFile = dataDir / "run.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the game starts.
    std::ofstream(scriptFile) << script;
    // The seed the recorded game ran with (the runtime's default).
    const std::string seed = std::to_string(app::RuntimeOptions{}.seed);
    std::vector<std::string> args = {
        "--headless",        "--data-dir", dataDir.string(),        "--scene", scene, "--script",
        scriptFile.string(), "--seconds",  std::to_string(seconds), "--seed",  seed};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const auto game = testing_support::runTool("pinfish", args);
    // Read before the exit code is checked, so a failed run still leaves its log to look at.
    std::ifstream logFile(dataDir / "pinfish.log");
    std::stringstream text;
    text << logFile.rdbuf();
    log = text.str();
    if (game.exitCode != 0) {
        error = "pinfish exited with " + std::to_string(game.exitCode) + ": " + game.err;
        return false;
    }
    const auto prefs = testing_support::runTool("pinfish-prefs", {"--data-dir", dataDir.string()});
    // With exceptions off, output that is not JSON comes back as a discarded value, which the next
    // check turns into an error.
    saved = nlohmann::json::parse(prefs.out, nullptr, false);
    if (prefs.exitCode != 0 || saved.is_discarded()) {
        error = "pinfish-prefs: " + prefs.err + prefs.out;
        return false;
    }
    return true;
}

// The fallback also covers a key that was never saved and a value that is not an integer. Passing
// -1 therefore tells a missing key from a saved 0.
int Replay::savedInt(std::string_view keyName, int fallback) const {
    const std::string key(keyName);
    if (!saved.is_object() || !saved.contains(key)) return fallback;
    const auto& value = saved[key]["value"];
    return value.is_number_integer() ? value.get<int>() : fallback;
}

// Amounts come in log order, so callers can tell level credits from later chest prizes by
// position. Only digits directly after the log text count.
std::vector<int> Replay::credits() const {
    const std::regex credit(game::LogText::addCoins + std::string(R"((\d+))"));
    std::vector<int> found;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), credit); it != std::sregex_iterator(); ++it)
        found.push_back(std::stoi((*it)[1].str()));
    return found;
}

}  // namespace flow_test
