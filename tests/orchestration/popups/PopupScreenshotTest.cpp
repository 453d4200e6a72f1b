// The popups drawn headless over the launch scene: the welcome page, the exit popup and the rate and
// share prompts in the look of the other pages (ribbon, rounded buttons, the fish); a toast shows
// and goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Runtime.h"
#include "Services.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Display.h"
#include "feedback/SoundManager.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/RatePopHandler.h"
#include "orchestration/popups/SharePopHandler.h"
#include "orchestration/popups/ToastOverlay.h"
#include "platform/MemoryStore.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/DisplaySceneFixture.h"
#include "support/Picture.h"
#include "support/SkipOutsideCi.h"
#include "support/ToolRun.h"

namespace {

using testing_support::Picture;

constexpr std::uint32_t kPanelInside = 0xbfe9fb;   // the light inside of the styled panels
constexpr std::uint32_t kRibbon = 0xec407a;        // sprites/ui/title_ribbon.svg
constexpr std::uint32_t kFishBelly = 0xffe3a8;     // sprites/fish/body.svg
constexpr std::uint32_t kFlatPanel = 0x23467a;     // the flat box the launch popups once were
constexpr std::uint32_t kGreenButton = 0x5ac358;   // the middle of sprites/ui/button_green.svg
constexpr std::uint32_t kOrangeButton = 0xf99927;  // the middle of sprites/ui/button_orange.svg
constexpr std::uint32_t kRedButton = 0xe55551;     // the middle of sprites/ui/button_red.svg

class PopupScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    void start() { loadScene("Launch"); }

    static constexpr std::uint32_t kToastBox = 0x141a2c;
    static constexpr std::uint32_t kToastAccent = 0x4fc3f7;
};

// A button drawn from the game's button art: its middle has the button's colour, its corners are
// rounded off (the flat boxes these pages once had filled their whole rectangle).
void expectRoundedButton(const Picture& shot, const char* what, std::uint32_t colour, int x0, int y0, int x1,
                         int y1) {
    SCOPED_TRACE(what);
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    EXPECT_GT(shot.countIn(colour, cx - 60, cy - 10, cx + 60, cy + 30, 40), 500) << "the button's face";
    for (const auto& [x, y] :
         {std::pair{x0 + 6, y0 + 6}, {x1 - 6, y0 + 6}, {x0 + 6, y1 - 6}, {x1 - 6, y1 - 6}})
        EXPECT_FALSE(testing_support::nearColour(shot.atCanvas(float(x), float(y)), colour, 40))
            << "a square corner at " << x << "," << y;
}

// The look the other pages have: the light panel inside a white frame, the pink title ribbon on
// its top edge and the fish on the panel (fishY < 0: a popup without one), no flat navy box.
void expectStyledPopup(const Picture& shot, int ribbonTop, int fishY) {
    EXPECT_GT(shot.countIn(kPanelInside, 100, ribbonTop + 200, 980, ribbonTop + 500, 8), 40000)
        << "the light panel";
    EXPECT_GT(shot.countIn(kRibbon, 160, ribbonTop, 920, ribbonTop + 200, 20), 25000) << "the title ribbon";
    if (fishY >= 0) {
        EXPECT_GT(shot.countIn(kFishBelly, 340, fishY - 120, 740, fishY + 120, 16), 1500) << "the fish";
    }
    EXPECT_GT(shot.coloursAround(540, float(ribbonTop + 100), 300), 3u) << "the title is drawn";
    EXPECT_LT(shot.countIn(kFlatPanel, 0, 0, 1080, 1920, 6), 1000) << "no flat navy box";
}

TEST_F(PopupScreenshot, TheWelcomePageIsStyledLikeTheOtherPages) {
    start();
    advanceSeconds(2.6);  // past the splash movie and the slide-in
    Picture shot = shoot("welcome");
    ASSERT_FALSE(shot.empty());
    expectStyledPopup(shot, 230, 630);
    EXPECT_LT(shot.countIn(0x000000, 0, 0, 1080, 200, 24), 2000) << "the sea behind the page, not black";
    expectRoundedButton(shot, "accept", kGreenButton, 280, 1285, 800, 1435);
    expectRoundedButton(shot, "claim gift", kOrangeButton, 280, 1115, 800, 1265);
    expectRoundedButton(shot, "decline", kRedButton, 380, 1460, 700, 1560);
}

// As a player gets there: the welcome page accepted by a tap, then the back key while the game loads.
TEST_F(PopupScreenshot, TheExitPopupIsStyledLikeTheOtherPages) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pinfish-exit-look-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "back.txt";
    std::ofstream(script) << "2.8 tapobj WelcomeAcceptBtn\n5.0 key back\n";
    const auto file = dir / "exit.png";
    const auto run = testing_support::runTool(
        "pinfish",
        {"--headless", "--offline", "--seed", "3", "--data-dir", (dir / "data").string(), "--script",
         script.string(), "--seconds", "6.2", "--screenshot", "6:" + file.string(), "--log-level", "error"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture shot = Picture::load(file);
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(shot.empty());
    expectStyledPopup(shot, 500, 800);
    expectRoundedButton(shot, "yes", kRedButton, 210, 1125, 530, 1255);
    expectRoundedButton(shot, "no", kGreenButton, 550, 1125, 870, 1255);
}

TEST_F(PopupScreenshot, TheRatePromptIsStyledLikeTheOtherPagesWithTheRateButtonForFiveStars) {
    game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
    start();
    game::AdManager::instance()->IsMenuLoaded = true;  // stay on the launch scene
    advanceSeconds(2.3);
    ASSERT_NE(game::RatePopHandler::instance(), nullptr);
    game::RatePopHandler::instance()->Open();
    game::RatePopHandler::instance()->StarClick(5);
    advanceSeconds(0.6);
    Picture shot = shoot("rate");
    ASSERT_FALSE(shot.empty());
    expectStyledPopup(shot, 480, -1);
    expectRoundedButton(shot, "rate", kGreenButton, 320, 1085, 760, 1215);
    EXPECT_GT(shot.coloursAround(540, 900, 300), 3u) << "the stars are drawn";
}

TEST_F(PopupScreenshot, TheSharePromptIsStyledLikeTheOtherPages) {
    game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
    start();
    game::AdManager::instance()->IsMenuLoaded = true;  // stay on the launch scene
    advanceSeconds(2.3);
    ASSERT_NE(game::SharePopHandler::instance(), nullptr);
    game::SharePopHandler::instance()->Open();
    advanceSeconds(3.2);  // its close button springs in after 2.5 s
    Picture shot = shoot("share");
    ASSERT_FALSE(shot.empty());
    expectStyledPopup(shot, 570, 830);
    expectRoundedButton(shot, "share", kGreenButton, 320, 1075, 760, 1205);
}

// As a player meets it: the second launch's way from level 1 to the menu, where the session's daily
// reward comes up.
TEST_F(PopupScreenshot, TheDailyRewardIsStyledLikeTheOtherPages) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pinfish-daily-look-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto play = [&](const std::string& script, const std::string& seconds, std::vector<std::string> more) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args = {"--headless",  "--offline",
                                         "--seed",      "42",
                                         "--data-dir",  (dir / "data").string(),
                                         "--script",    (dir / "script.txt").string(),
                                         "--seconds",   seconds,
                                         "--log-level", "error"};
        args.insert(args.end(), more.begin(), more.end());
        return testing_support::runTool("pinfish", args);
    };
    ASSERT_EQ(play("2.8 tapobj WelcomeAcceptBtn\n", "3.5", {}).exitCode, 0);
    const auto file = dir / "daily.png";
    const auto run =
        play("12 tapobj PauseBtn\n13 tapobj MenuBtn\n", "18", {"--screenshot", "17:" + file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture shot = Picture::load(file);
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(shot.empty());
    expectStyledPopup(shot, 470, -1);
    EXPECT_GT(shot.coloursAround(540, 800, 100), 3u) << "the coins are drawn";
    expectRoundedButton(shot, "video", kOrangeButton, 590, 1145, 910, 1275);
}

TEST_F(PopupScreenshot, AToastIsABoxOfReadableTextNearTheBottomThatGoesAgain) {
    game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
    start();
    game::AdManager::instance()->IsMenuLoaded = true;  // stay on the launch scene
    advanceSeconds(2.3);
    Picture before = shoot("no-toast");
    ASSERT_NE(game::ToastOverlay::instance(), nullptr);
    game::ToastOverlay::instance()->show("Video not ready to display");
    advanceSeconds(1);
    Picture shot = shoot("toast");
    ASSERT_FALSE(shot.empty());
    // The box spans 70..1010 x 1515..1725 of the canvas, its accent bar along the top.
    EXPECT_GT(shot.countIn(kToastBox, 80, 1530, 1000, 1715, 16), 60000) << "the dark box";
    EXPECT_GT(shot.countIn(kToastAccent, 80, 1515, 1000, 1525, 24), 5000) << "the accent bar";
    EXPECT_GT(shot.countIn(0xffffff, 200, 1580, 900, 1660, 40), 1500) << "white letters in the box";
    EXPECT_LT(shot.countIn(kToastBox, 80, 100, 1000, 1400, 16), 1000) << "nothing of it elsewhere";
    advanceSeconds(2.5);
    Picture after = shoot("toast-gone");
    EXPECT_LT(after.countIn(kToastAccent, 80, 1515, 1000, 1525, 24), 100) << "faded away";
    EXPECT_LT(after.differingShare(before), 0.02) << "the screen as it was";
}

}  // namespace
