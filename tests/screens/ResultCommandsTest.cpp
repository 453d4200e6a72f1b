// The result screens' button commands in the real level scene: fish pages, pause, fail.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/UiSystem.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "support/GameSceneFixture.h"

namespace {

using GM = game::LevelPlayState;

// Runs the screen commands by name in the loaded level scene and checks which pages show and what
// the game state flags say. SetUp gives the level 1.2 s to begin, run looks a command up in the
// registry and calls it, and pageShown reads the result from the page switch. The pause test calls
// the flow object directly instead of going through a command.
class ResultCommands : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        loadScene("MainGame_New");
        advanceSeconds(1.2);
    }
    static game::UiHandler& ui() { return *game::UiHandler::instance(); }
    static bool pageShown(int i) {
        return ui().pageSwitch.pages.at(std::size_t(i)) &&
               ui().pageSwitch.pages.at(std::size_t(i))->activeInHierarchy();
    }
    // Runs a bound command the way a button does; false when nothing has that name.
    bool run(const std::string& name, std::string_view argument = {}) {
        // An unknown name gives null and so false, which lets ASSERT_TRUE(run(...)) catch a
        // missing binding as well.
        const engine::Command* command = runtime().ui().commands().resolve(name);
        if (!command) return false;
        engine::CommandCall call;
        call.argument = argument;
        (*command)(call);
        step(2);
        return true;
    }
};

TEST_F(ResultCommands, FishCollectionOpensOverPlayAndClosesBackToIt) {
    // Set by hand, so the false seen after opening must come from the command.
    GM::gameActive = true;
    ASSERT_TRUE(run("ShowFishSelection"));
    EXPECT_TRUE(pageShown(3));
    EXPECT_FALSE(GM::gameActive);
    ASSERT_TRUE(run("CloseFishSelection"));
    EXPECT_TRUE(pageShown(0));
    EXPECT_TRUE(GM::gameActive);
    // Page 0 is back at once, but page 3 may still be on its way out, hence the wait.
    advanceSeconds(2.0);
    EXPECT_FALSE(pageShown(3)) << "the collection has left";
}

TEST_F(ResultCommands, PauseAndResumeOnTheBaseSwitchPagesAndTheFlagOnly) {
    ui().flow.showPausePage();
    step(2);
    EXPECT_TRUE(GM::isPause);
    EXPECT_TRUE(pageShown(4));
    EXPECT_EQ(engine().clock().timeScale(), 1.0f) << "time speed is the game's UiHandler's business";
    ui().flow.hidePausePage();
    step(2);
    EXPECT_FALSE(GM::isPause);
    EXPECT_TRUE(pageShown(0));
}

TEST_F(ResultCommands, ShowFailIgnoresItsTextAndFailsAsFailDoes) {
    ASSERT_TRUE(run("ShowFail", "any words"));
    // Counts one failure with a text and one more without.
    EXPECT_EQ(ui().fail.totalFails, 1);
    ASSERT_TRUE(run("ShowFail"));
    EXPECT_EQ(ui().fail.totalFails, 2);
    advanceSeconds(0.35);
    EXPECT_TRUE(pageShown(ui().fail.preFailPage)) << "a failure shows the panel";
    ASSERT_TRUE(run("cancelTimer"));
    EXPECT_FALSE(ui().fail.startTimer);
}

}  // namespace
