// The game binary, headless, plays levels 1 to 3 from an input script: the right pins, then next.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FlowTestSupport.h"
#include "engine/core/Engine.h"
#include "levelplay/GameManager.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/ToolRun.h"

namespace flow_test {
namespace {

namespace fs = std::filesystem;
using game::GameManager;

constexpr int kLevels = 3;
// After the complete page shows: the coins reach the wallet at 4.5 s; the player taps next after.
constexpr double kReadScores = 5.0;

// One level of the run: its winning script with the pins as canvas points, and when it starts.
struct PlannedLevel {
    std::string script;  // lines with times from the level's start
    double toCompletePage = 0;
};

// The level's winning script with each "tapobj NAME" as a tap on where that object is: the game's
// own script player finds only UI objects by name.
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

// "1.3 tap 10 20" with every time moved on by offset; comments and blank lines go.
std::string shifted(const std::string& script, double offset) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        double t = 0;
        if (!(words >> t)) continue;
        std::string rest;
        std::getline(words, rest);
        out << (t + offset) << rest << "\n";
    }
    return out.str();
}

class ScriptedRunTest : public FlowSceneTest {
  protected:
    void TearDown() override {
        FlowSceneTest::TearDown();
        std::error_code ec;
        if (!dataDir.empty()) fs::remove_all(dataDir, ec);
    }
    fs::path dataDir;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ScriptedRunTest, PlaysLevelsOneToThreeAndSavesProgressAndCoins) {
    // Plan in process: each level's pins on the canvas and how long it takes to its complete page.
    loadScene("MainGame_New");
    std::vector<PlannedLevel> plan;
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        engine::GameObject* shown = currentLevelObject();
        ASSERT_NE(shown, nullptr);
        PlannedLevel p;
        p.script = withCanvasTaps(levelMapProperty(shown->name(), "winScript"),
                                  [this](const std::string& name) { return levelObjectOnCanvas(name); });
        ASSERT_FALSE(p.script.empty());
        const double start = engine().clock().unscaledTime();
        ASSERT_TRUE(winCurrentLevel());
        p.toCompletePage = engine().clock().unscaledTime() - start;
        plan.push_back(p);
        advanceSeconds(kReadScores);
        ASSERT_TRUE(tapObject("NextBtn"));
    }

    // The input script of the whole run.
    std::ostringstream script;
    script << "# levels 1 to " << kLevels << ": the winning pins, then next once the coins are in\n";
    double start = 0;
    for (const PlannedLevel& p : plan) {
        script << shifted(p.script, start);
        const double next = start + p.toCompletePage + kReadScores;
        script << next << " tapobj NextBtn\n";
        start = next + 2.0 / 60.0;  // the next level starts as the tap is released
    }
    dataDir = fs::temp_directory_path() / ("pinfish-flow-run-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const fs::path scriptFile = dataDir / "run.txt";
    std::ofstream(scriptFile) << script.str();

    auto run = testing_support::runTool(
        "pinfish", {"--headless", "--data-dir", dataDir.string(), "--scene", "MainGame_New", "--script",
                    scriptFile.string(), "--seconds", std::to_string(start + 1.0), "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    auto prefs = testing_support::runTool("pinfish-prefs", {"--data-dir", dataDir.string()});
    ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
    const auto saved = nlohmann::json::parse(prefs.out, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << prefs.out;
    ASSERT_TRUE(saved.contains(game::SavedKeys::challangesDone.name)) << prefs.out;
    EXPECT_EQ(saved[game::SavedKeys::challangesDone.name]["value"], kLevels + 1) << script.str();

    // Every credit of the run, as the wallet logs it; the saved coins are their sum.
    const std::string log = readFile(dataDir / "pinfish.log");
    const std::regex credit(R"(-->> AddCoins (\d+))");
    int credits = 0, sum = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), credit); it != std::sregex_iterator(); ++it) {
        const int coins = std::stoi((*it)[1].str());
        // A level's coins are its score (50-99) times 1.5.
        EXPECT_GE(coins, 75);
        EXPECT_LE(coins, 149);
        sum += coins;
        ++credits;
    }
    EXPECT_EQ(credits, kLevels);
    ASSERT_TRUE(saved.contains(game::SavedKeys::totalCoins.name)) << prefs.out;
    EXPECT_EQ(saved[game::SavedKeys::totalCoins.name]["value"], sum);
}

}  // namespace
}  // namespace flow_test
