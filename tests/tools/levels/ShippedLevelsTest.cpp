// The levels the game ships: each one is won by its winning script and not by its losing one, and
// sits in the level scene with its fish in its chamber.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "LevelToolSupport.h"
#include "engine/core/World.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelScripts.h"
#include "levelplay/WaterTrigger.h"
#include "support/GameSceneFixture.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> shippedMaps() {
    std::vector<fs::path> maps;
    for (const auto& entry : fs::directory_iterator(levels_test::shippedLevels()))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path());
    std::sort(maps.begin(), maps.end());
    return maps;
}

// One test per level, so the levels are played in parallel (under the sanitizers each takes seconds).
class ShippedLevel : public ::testing::TestWithParam<fs::path> {};

TEST_P(ShippedLevel, IsWonByItsWinningScriptAndNotByItsLosingOne) {
    const fs::path& map = GetParam();
    const auto run = levels_test::runTool("pinfish-level", {map.string(), "--check"});
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.lines().size(), 2u) << run.out;
    levels_test::Outcome win, lose;
    ASSERT_TRUE(levels_test::parseOutcome(run.lines()[0], win));
    ASSERT_TRUE(levels_test::parseOutcome(run.lines()[1], lose));
    EXPECT_TRUE(win.won);
    EXPECT_GE(win.stars, 2) << "a water win has at least two stars";
    EXPECT_FALSE(lose.won);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, ::testing::ValuesIn(shippedMaps()),
                         [](const ::testing::TestParamInfo<fs::path>& testCase) {
                             return testCase.param.stem().string();
                         });

// Plays that lose a level while something else still heads for the goal: the fail stands. Each is
// played on past the loss by the level player, which reports a win after it.
TEST(ShippedLevels, ALostLevelIsNotWonAfterwards) {
    struct Case {
        const char* what;
        const char* level;
        const char* taps;
    };
    const std::vector<Case> cases = {
        {"the bomb falls on the fish just after the water is let go", "Level4", "PinWater@1.3,PinBomb@1.36"},
        {"the crab reaches the fish while the water runs to it", "Level15", "PinDoor@1.3,PinWater@1.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto map = levels_test::shippedLevels() / (std::string(c.level) + ".tmj");
        const auto run = levels_test::runTool("pinfish-level", {map.string(), "--taps", c.taps});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.lines().size(), 1u) << run.out;
        levels_test::Outcome o;
        ASSERT_TRUE(levels_test::parseOutcome(run.lines()[0], o)) << run.lines()[0];
        EXPECT_TRUE(o.lost);
        EXPECT_FALSE(o.wonAfterLost) << "the level failed, then completed";
    }
}

TEST(ShippedLevels, AreTheFortyOfTheGame) {
    EXPECT_EQ(shippedMaps().size(), 40u);
}

class LevelScene : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        loadScene("MainGame_New");
        if (HasFatalFailure()) return;
        manager = engine().world().findObjectOfType<game::GameManager>(true);
        ASSERT_NE(manager, nullptr);
    }

    game::GameManager* manager = nullptr;
};

TEST_F(LevelScene, HoldsEveryShippedLevelInOrderWithItsFishAtTheChamber) {
    const auto maps = shippedMaps();
    ASSERT_EQ(manager->levelsList.size(), maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const std::string name = "Level" + std::to_string(i + 1);
        SCOPED_TRACE(name);
        const auto& level = manager->levelsList[i];
        ASSERT_TRUE(level);
        EXPECT_EQ(level->name(), name);
        EXPECT_EQ(level->getComponent<game::LevelScripts>() != nullptr, true) << "the map's class";
        EXPECT_NE(level->getComponentInChildren<game::WaterTrigger>(true), nullptr);

        auto* display = level->getComponentInChildren<game::FishesHandler>(true);
        engine::GameObject* spot = level->findDescendant("FishSpot");
        ASSERT_NE(display, nullptr);
        ASSERT_NE(spot, nullptr);
        const engine::Vec2 fish = display->transform().position(), mark = spot->transform().position();
        EXPECT_NEAR(fish.x, mark.x, 1e-3);
        EXPECT_NEAR(fish.y, mark.y, 1e-3);
    }
}

}  // namespace
