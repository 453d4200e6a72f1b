// The chest page drawn headless: the chests, keys and buttons are on screen, and an opened chest
// looks different from a closed one.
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
#include "economy/ChestHandler.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "platform/MemoryStore.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "support/DisplaySceneFixture.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Shot = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class ChestPageScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    void SetUp() override {
        DisplaySceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadScene("MainGame_New");
        if (HasFatalFailure()) return;
        frames(2);
        handler = runtime->engine().world().findObjectOfType<game::ChestHandler>(true);
        ASSERT_NE(handler, nullptr);
        handler->gameObject().setActive(true);
        frames(30);
    }
    Shot screenshot(const std::string& tag) {
        const auto file = std::filesystem::temp_directory_path() /
                          ("pinfish-chest-" + tag + "-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(display.screenshot(file));
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!std::getenv("PINFISH_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
        if (!raw) return nullptr;
        Shot shot(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
        return shot;
    }
    // The colour at a canvas point, read from the screenshot (which may be scaled from the canvas).
    static SDL_Color at(SDL_Surface* s, engine::Vec2 canvas) {
        const int x = std::clamp(int(canvas.x / 1080.0f * float(s->w)), 0, s->w - 1);
        const int y = std::clamp(int(canvas.y / 1920.0f * float(s->h)), 0, s->h - 1);
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    engine::Vec2 centreOf(const char* name) const {
        auto c = runtime->ui().objectCentre(name);
        EXPECT_TRUE(c.has_value()) << name;
        return c.value_or(engine::Vec2{});
    }
    // A patch of distinct colours around a point: drawn art, not an empty backdrop.
    static std::size_t coloursAround(SDL_Surface* s, engine::Vec2 canvas, float half) {
        std::set<Uint32> seen;
        for (float dy = -half; dy <= half; dy += 6)
            for (float dx = -half; dx <= half; dx += 6) {
                const SDL_Color c = at(s, {canvas.x + dx, canvas.y + dy});
                seen.insert(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
            }
        return seen.size();
    }

    game::ChestHandler* handler = nullptr;
};

TEST_F(ChestPageScreenshot, ClosedChestsKeysAndTitleAreDrawnAndAnOpenedChestShowsItsCoins) {
    Shot before = screenshot("closed");
    ASSERT_NE(before, nullptr);
    for (const char* name : {"Chest1", "Chest5", "Chest9", "ChestKey2", "ChestTitle", "ChestHint"})
        EXPECT_GE(coloursAround(before.get(), centreOf(name), 40), 4u) << name << " looks empty";
    // Chest wood is warm: red above blue.
    const SDL_Color wood = at(before.get(), centreOf("Chest5") + engine::Vec2{-70, 20});
    EXPECT_GT(int(wood.r), int(wood.b) + 60) << int(wood.r) << "," << int(wood.g) << "," << int(wood.b);

    const engine::Vec2 tap = centreOf("Chest5");
    runtime->input().injectPointerDown(tap);
    runtime->input().injectPointerUp(tap);
    frames(40);
    Shot after = screenshot("opened");
    ASSERT_NE(after, nullptr);
    // The lid is gone: above the chest's middle the open chest shows its dark inside and coins.
    int changed = 0;
    for (float dx = -90; dx <= 90; dx += 15) {
        const engine::Vec2 p = tap + engine::Vec2{dx, -60};
        const SDL_Color a = at(before.get(), p), b = at(after.get(), p);
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    }
    EXPECT_GE(changed, 4) << "the opened chest is drawn like the closed one";
    EXPECT_GE(coloursAround(after.get(), centreOf("ChestRewardText"), 40), 3u) << "no prize text";
}

}  // namespace
