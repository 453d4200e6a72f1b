// The game binary's --script names what it taps: `tapobj NAME` finds the current level's pins as
// well as the pages' buttons, so a script plays a level by its own winning script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPaths.h"
#include "engine/core/LogText.h"
#include "support/LevelScript.h"
#include "support/ScratchFolder.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runTool;

using testing_support::levelMapProperty;
using testing_support::shiftedScript;

std::string winScript(const std::string& level) {
    return levelMapProperty(level, "winScript");
}

class ScriptTapObject : public ::testing::Test {
  protected:
    std::string savedLevel() {
        const auto prefs = runTool("pinfish-prefs", {"--data-dir", dir.path().string()});
        const auto saved = nlohmann::json::parse(prefs.out, nullptr, false);
        if (saved.is_discarded() || !saved.contains("challangesDone")) return "none";
        return saved["challangesDone"]["value"].dump();
    }

    testing_support::ScratchFolder dir{"tapobj"};
};

TEST_F(ScriptTapObject, PlaysTwoLevelsByTheirPinNamesAndTheNextButton) {
    // Level 1 from the scene's start; its complete page has credited the coins by 15 s, when the
    // player taps next; level 2 then starts in place and its script counts from there.
    constexpr double kNext = 15.0;
    const std::string script =
        shiftedScript(winScript("Level1"), 0) + shiftedScript("0 tapobj NextBtn\n", kNext) +
        shiftedScript(winScript("Level2"), kNext + 0.1) + shiftedScript("0 tapobj NextBtn\n", 2 * kNext);
    const fs::path file = dir / "run.txt";
    std::ofstream(file) << script;

    const auto run = runTool(
        "pinfish", {"--headless", "--scene", "MainGame_New", "--data-dir", dir.path().string(), "--script",
                    file.string(), "--seconds", std::to_string(2 * kNext + 1), "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find(engine::LogText::noObjectNamed), std::string::npos) << "every name was found:\n"
                                                                               << run.err;
    EXPECT_EQ(savedLevel(), "3") << "both levels won and left by next:\n" << script;
}

}  // namespace
