// The level-complete and level-failed pages drawn headless: their parts are on screen, not blank.
#include <gtest/gtest.h>

#include <cstdint>

#include "levelplay/GameManager.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "support/DisplaySceneFixture.h"

namespace {

using testing_support::blue;
using testing_support::green;
using testing_support::nearColour;
using testing_support::Picture;
using testing_support::red;

class ResultPageScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    ResultPageScreenshot() : DisplaySceneFixture("MainGame_New") {}
    void SetUp() override {
        DisplaySceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frames(75);  // the level's begin sequence
    }
    // The colour drawn at a canvas point.
    static std::uint32_t at(const Picture& shot, engine::Vec2 canvas) {
        return shot.atCanvas(canvas.x, canvas.y);
    }
    // Distinct colours in a patch: drawn art or text, not an empty backdrop.
    static std::size_t coloursAround(const Picture& shot, engine::Vec2 canvas, float half) {
        return shot.coloursAround(canvas.x, canvas.y, half, 4);
    }
    static bool near(std::uint32_t c, std::uint32_t want, int tolerance = 40) {
        return nearColour(c, want, tolerance - 1);
    }
};

TEST_F(ResultPageScreenshot, LevelCompletePageShowsStarsCountersBossRowFishBarAndNext) {
    game::UiHandler::starsCollected = 3;
    game::LevelPlayState::completesCount = 2;  // this complete makes 3 of 5: the bar ends at 60 %
    game::GameManager::instance()->LevelComplete();
    frames(60 * 9);  // fade, page, the whole sequence
    const Picture shot = shoot("result-complete");
    ASSERT_FALSE(shot.empty());
    for (const char* name : {"LevelNumber", "Star2", "ScoreValue", "CoinsValue", "TimeValue", "BossLabel",
                             "FishLabel", "FishPercent", "NextBtn"})
        EXPECT_GE(coloursAround(shot, centreOf(name), 24), 3u) << name << " looks empty";
    // The panel's pale blue, the lit first boss dot's green, the fish bar's teal fill at its left end.
    EXPECT_TRUE(near(at(shot, centreOf("LevelNumber") + engine::Vec2{-360, 0}), 0xbfe9fb));
    const std::uint32_t dot = at(shot, centreOf("Dot1") + engine::Vec2{-20, 0});  // beside its star
    EXPECT_GT(green(dot), red(dot) + 60) << "the first complete of the cycle lights its dot";
    const std::uint32_t fill = at(shot, centreOf("FishBar") + engine::Vec2{-250, 0});
    EXPECT_TRUE(near(fill, 0x21b6a8)) << std::hex << fill;
    const std::uint32_t empty = at(shot, centreOf("FishBar") + engine::Vec2{250, 0});
    EXPECT_FALSE(near(empty, 0x21b6a8)) << "the bar is not full at 60 %";
}

TEST_F(ResultPageScreenshot, LevelFailPageShowsItsCountersAndButtons) {
    game::LevelPlayState::Score = 30;
    game::UiHandler::instance()->fail.ShowRetryPage(0);
    frames(60 * 4);
    const Picture shot = shoot("result-fail");
    ASSERT_FALSE(shot.empty());
    for (const char* name : {"Advice", "ScoreValue", "CoinsValue", "TimeValue", "RetryBtn", "MenuBtn"})
        EXPECT_GE(coloursAround(shot, centreOf(name), 24), 3u) << name << " looks empty";
    const std::uint32_t retry = at(shot, centreOf("RetryBtn") + engine::Vec2{-150, 0});
    EXPECT_GT(green(retry), blue(retry)) << "the green retry button";
    const std::uint32_t menu = at(shot, centreOf("MenuBtn") + engine::Vec2{-150, 0});
    EXPECT_GT(red(menu), blue(menu) + 60) << "the orange menu button";
}

TEST_F(ResultPageScreenshot, PreFailPanelShowsItsCountdownRingAndContinue) {
    auto* ui = game::UiHandler::instance();
    ui->fail.totalFails = 1;
    ui->Fail();   // the second failure: the panel
    frames(150);  // half the countdown
    const Picture shot = shoot("result-prefail");
    ASSERT_FALSE(shot.empty());
    for (const char* name : {"Seconds", "ContinueBtn", "NoThanksBtn", "Ask"})
        EXPECT_GE(coloursAround(shot, centreOf(name), 24), 3u) << name << " looks empty";
    // Half a ring left: orange on one side of the centre, the dark track on the other.
    const engine::Vec2 c = centreOf("Seconds");
    int orange = 0, track = 0;
    for (engine::Vec2 d :
         {engine::Vec2{-165, 0}, engine::Vec2{165, 0}, engine::Vec2{0, -165}, engine::Vec2{0, 165}}) {
        const std::uint32_t p = at(shot, c + d);
        orange += near(p, 0xff8c1a, 50);
        track += near(p, 0x0b3a5c, 50);
    }
    EXPECT_GE(orange, 1);
    EXPECT_GE(track, 1);
}

}  // namespace
