// The test ads drawn headless over a real scene: the screenshot shows the ad, not the menu, with its
// network name, advert panel and close button or countdown.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "Runtime.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "platform/MemoryStore.h"
#include "services/TestAdOverlay.h"
#include "state/GameState.h"
#include "state/Prefs.h"
#include "support/DisplaySceneFixture.h"
#include "support/LogLines.h"

namespace {

class TestAdScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    void SetUp() override {
        DisplaySceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadScene("Menu");
        if (HasFatalFailure()) return;
        overlay = game::TestAdOverlay::create(runtime->engine().world());
    }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) {
            runtime->frame(1.0 / 60.0);
            display.present();
        }
    }
    // Pixels of the screenshot (scaled to canvas pixels) within `tolerance` of a colour, counted in
    // a canvas-pixel rectangle.
    struct Shot {
        SDL_Surface* surface = nullptr;
        ~Shot() { SDL_FreeSurface(surface); }
        int count(int r, int g, int b, int tolerance, int x0 = 0, int y0 = 0, int x1 = 1080,
                  int y1 = 1920) const {
            const double sx = surface->w / 1080.0, sy = surface->h / 1920.0;
            int n = 0;
            for (int y = int(y0 * sy); y < int(y1 * sy); ++y) {
                const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
                for (int x = int(x0 * sx); x < int(x1 * sx); ++x) {
                    const Uint8* p = row + 4 * x;
                    if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                        std::abs(p[2] - b) <= tolerance)
                        ++n;
                }
            }
            return n;
        }
        double share(int n) const { return double(n) / (double(surface->w) * surface->h); }
    };
    std::unique_ptr<Shot> take(const std::string& name) {
        const auto file = std::filesystem::temp_directory_path() /
                          ("pinfish-testad-" + name + "-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(display.screenshot(file));
        SDL_Surface* raw = IMG_Load(file.c_str());
        std::filesystem::remove(file);
        if (!raw) return nullptr;
        auto shot = std::make_unique<Shot>();
        shot->surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return shot;
    }

    testing_support::LogLines quiet;
    game::TestAdOverlay* overlay = nullptr;
};

TEST_F(TestAdScreenshot, BothTestAdsCoverTheMenuWithTheirContent) {
    seconds(0.5);
    auto menu = take("menu");
    ASSERT_TRUE(menu && menu->surface);
    const int backdropOnMenu = menu->count(18, 24, 44, 6);

    struct Case {
        const char* name;
        std::function<void()> show;
        double wait;
        int bottomR, bottomG, bottomB;  // what the bottom row shows: the close button or the countdown
        int bottomY0, bottomY1;
    };
    const Case cases[] = {
        {"interstitial", [&] { overlay->showInterstitial("primary", 3, [] {}); }, 3.2, 235, 235, 240, 1660,
         1780},
        {"rewarded",
         [&] {
             overlay->showRewarded(
                 "secondary", 5, [] {}, [] {});
         },
         1.0, 255, 210, 80, 1430, 1530},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        seconds(c.wait);
        auto shot = take(c.name);
        ASSERT_TRUE(shot && shot->surface);
        // The opaque backdrop hides the menu: most of the screen is its colour, which the menu lacks.
        const int backdrop = shot->count(18, 24, 44, 6);
        EXPECT_GT(shot->share(backdrop), 0.45);
        EXPECT_LT(menu->share(backdropOnMenu), 0.05);
        // The advert panel (860 x 620 canvas pixels, its copy inside) is on screen.
        const double scale = shot->surface->w / 1080.0 * (shot->surface->h / 1920.0);
        EXPECT_GT(shot->count(40, 150, 220, 12, 120, 700, 960, 1300), int(0.6 * 840 * 600 * scale));
        // The network's name in white letters on the backdrop above the panel.
        EXPECT_GT(shot->count(255, 255, 255, 30, 40, 330, 1040, 470), 1500) << "network name";
        // The close button (interstitial) or the gold countdown (rewarded) at the bottom.
        EXPECT_GT(shot->count(c.bottomR, c.bottomG, c.bottomB, 25, 0, c.bottomY0, 1080, c.bottomY1), 2000);
        // Close it for the next case through its own button.
        const auto at = runtime->ui().objectCentre("TestAdClose");
        ASSERT_TRUE(at);
        runtime->input().injectPointerDown(*at);
        runtime->input().injectPointerUp(*at);
        seconds(0.1);
        EXPECT_FALSE(overlay->isShowing());
    }
}

}  // namespace
