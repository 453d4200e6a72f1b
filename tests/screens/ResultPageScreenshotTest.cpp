// The level-complete and level-failed pages drawn headless: their parts are on screen, not blank.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "Runtime.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "platform/MemoryStore.h"
#include "screens/UiHandler.h"
#include "state/GameState.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "support/DisplaySceneFixture.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Shot = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class ResultPageScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    void SetUp() override {
        DisplaySceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadScene("MainGame_New");
        if (HasFatalFailure()) return;
        frames(75);  // the level's begin sequence
    }
    Shot screenshot(const std::string& tag) {
        const auto file = std::filesystem::temp_directory_path() /
                          ("pinfish-result-" + tag + "-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(display.screenshot(file));
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!std::getenv("PINFISH_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
        if (!raw) return nullptr;
        Shot shot(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
        return shot;
    }
    static SDL_Color at(SDL_Surface* s, engine::Vec2 canvas) {
        const int x = std::clamp(int(canvas.x / 1080.0f * float(s->w)), 0, s->w - 1);
        const int y = std::clamp(int(canvas.y / 1920.0f * float(s->h)), 0, s->h - 1);
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    engine::Vec2 centreOf(const char* name) const {
        auto c = runtime->ui().objectCentre(name);
        EXPECT_TRUE(c.has_value()) << name << " is not on screen";
        return c.value_or(engine::Vec2{});
    }
    // Distinct colours in a patch: drawn art or text, not an empty backdrop.
    static std::size_t coloursAround(SDL_Surface* s, engine::Vec2 canvas, float half) {
        std::set<Uint32> seen;
        for (float dy = -half; dy <= half; dy += 4)
            for (float dx = -half; dx <= half; dx += 4) {
                const SDL_Color c = at(s, {canvas.x + dx, canvas.y + dy});
                seen.insert(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
            }
        return seen.size();
    }
    static bool near(SDL_Color c, int r, int g, int b, int tolerance = 40) {
        return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance &&
               std::abs(c.b - b) < tolerance;
    }
};

TEST_F(ResultPageScreenshot, LevelCompletePageShowsStarsCountersBossRowFishBarAndNext) {
    game::UiHandler::starsCollected = 3;
    game::LevelPlayState::completesCount = 2;  // this complete makes 3 of 5: the bar ends at 60 %
    game::GameManager::instance()->LevelComplete();
    frames(60 * 9);  // fade, page, the whole sequence
    Shot shot = screenshot("complete");
    ASSERT_NE(shot, nullptr);
    for (const char* name : {"LevelNumber", "Star2", "ScoreValue", "CoinsValue", "TimeValue", "BossLabel",
                             "FishLabel", "FishPercent", "NextBtn"})
        EXPECT_GE(coloursAround(shot.get(), centreOf(name), 24), 3u) << name << " looks empty";
    // The panel's pale blue, the lit first boss dot's green, the fish bar's teal fill at its left end.
    EXPECT_TRUE(near(at(shot.get(), centreOf("LevelNumber") + engine::Vec2{-360, 0}), 0xbf, 0xe9, 0xfb));
    const SDL_Color dot = at(shot.get(), centreOf("Dot1") + engine::Vec2{-20, 0});  // beside its star
    EXPECT_GT(int(dot.g), int(dot.r) + 60) << "the first complete of the cycle lights its dot";
    const SDL_Color fill = at(shot.get(), centreOf("FishBar") + engine::Vec2{-250, 0});
    EXPECT_TRUE(near(fill, 0x21, 0xb6, 0xa8)) << int(fill.r) << "," << int(fill.g) << "," << int(fill.b);
    const SDL_Color empty = at(shot.get(), centreOf("FishBar") + engine::Vec2{250, 0});
    EXPECT_FALSE(near(empty, 0x21, 0xb6, 0xa8)) << "the bar is not full at 60 %";
}

TEST_F(ResultPageScreenshot, LevelFailPageShowsItsCountersAndButtons) {
    game::LevelPlayState::Score = 30;
    game::UiHandler::instance()->fail.ShowRetryPage(0);
    frames(60 * 4);
    Shot shot = screenshot("fail");
    ASSERT_NE(shot, nullptr);
    for (const char* name : {"Advice", "ScoreValue", "CoinsValue", "TimeValue", "RetryBtn", "MenuBtn"})
        EXPECT_GE(coloursAround(shot.get(), centreOf(name), 24), 3u) << name << " looks empty";
    const SDL_Color retry = at(shot.get(), centreOf("RetryBtn") + engine::Vec2{-150, 0});
    EXPECT_GT(int(retry.g), int(retry.b)) << "the green retry button";
    const SDL_Color menu = at(shot.get(), centreOf("MenuBtn") + engine::Vec2{-150, 0});
    EXPECT_GT(int(menu.r), int(menu.b) + 60) << "the orange menu button";
}

TEST_F(ResultPageScreenshot, PreFailPanelShowsItsCountdownRingAndContinue) {
    auto* ui = game::UiHandler::instance();
    ui->fail.totalFails = 1;
    ui->Fail();   // the second failure: the panel
    frames(150);  // half the countdown
    Shot shot = screenshot("prefail");
    ASSERT_NE(shot, nullptr);
    for (const char* name : {"Seconds", "ContinueBtn", "NoThanksBtn", "Ask"})
        EXPECT_GE(coloursAround(shot.get(), centreOf(name), 24), 3u) << name << " looks empty";
    // Half a ring left: orange on one side of the centre, the dark track on the other.
    const engine::Vec2 c = centreOf("Seconds");
    int orange = 0, track = 0;
    for (engine::Vec2 d :
         {engine::Vec2{-165, 0}, engine::Vec2{165, 0}, engine::Vec2{0, -165}, engine::Vec2{0, 165}}) {
        const SDL_Color p = at(shot.get(), c + d);
        orange += near(p, 0xff, 0x8c, 0x1a, 50);
        track += near(p, 0x0b, 0x3a, 0x5c, 50);
    }
    EXPECT_GE(orange, 1);
    EXPECT_GE(track, 1);
}

}  // namespace
