// A player's tap at a window position reaches the shipped welcome page's accept button through SDL's
// own event queue, in windows that are not canvas-sized.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/UiSystem.h"
#include "support/PopupsSupport.h"
#include "support/SkipOutsideCi.h"

namespace {

using engine::Vec2;
namespace keys = game::SavedKeys;

// How a case delivers its tap, which decides the kind of SDL event pushPress builds.
enum class Pointer { Mouse, Finger };

struct TapCase {
    const char* name;
    int width, height;
    Pointer pointer;
    friend void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }
};

const TapCase kTaps[] = {
    {"a mouse click in the default window", 540, 960, Pointer::Mouse},
    {"a mouse click in a wide window", 1200, 800, Pointer::Mouse},
    {"a finger tap in a square window", 1000, 1000, Pointer::Finger},
    {"a finger tap in a tall window", 500, 1400, Pointer::Finger},
};

// The popups scene supplies the running game, and each case adds a headless display of its own
// window size, so a tap has to pass through the window-to-canvas mapping.
class WindowTapTest : public popups_test::PopupsScene, public ::testing::WithParamInterface<TapCase> {
  protected:
    void SetUp() override {
        PopupsScene::SetUp();
        const TapCase& c = GetParam();
        engine::DisplayOptions options{.headless = true, .headlessAtWindowSize = true};
        options.windowWidth = c.width;
        options.windowHeight = c.height;
        if (!display.open(options)) SKIP_OUTSIDE_CI(display.error());
        // From here on Input has the display to map event positions with. It is set after open,
        // when the window already has the case's size.
        runtime().input().setDisplay(&display);
    }
    void TearDown() override {
        // Input still holds a pointer to display, so the scene is torn down first and the display
        // closed after it.
        PopupsScene::TearDown();
        display.close();
    }

    // The canvas point's window position, from the letterbox of a canvas fitted into the window.
    Vec2 windowPoint(Vec2 canvas) const {
        const TapCase& c = GetParam();
        // The smaller ratio makes the whole canvas fit. At 1200 x 800 that is 800 / 1920 = 0.4167,
        // so the canvas is 450 points wide with a bar of 375 on each side, and canvas centre (540,
        // 960) maps to (600, 400).
        const float scale = std::min(float(c.width) / 1080.0f, float(c.height) / 1920.0f);
        return {(float(c.width) - 1080 * scale) / 2 + canvas.x * scale,
                (float(c.height) - 1920 * scale) / 2 + canvas.y * scale};
    }

    // Callers name the mouse event type for both pointers; a finger case translates it below.
    void pushPress(Uint32 type, Vec2 window) {
        const TapCase& c = GetParam();
        SDL_Event e{};
        e.type = type;
        if (c.pointer == Pointer::Mouse) {
            e.button.windowID = SDL_GetWindowID(display.window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            // SDL mouse positions are whole window points, so the fraction is lost: at scale
            // 0.4167 that shifts the tap by less than 2.4 canvas pixels, which a button's centre
            // can bear.
            e.button.x = int(window.x);
            e.button.y = int(window.y);
        } else {
            e.type = type == SDL_MOUSEBUTTONDOWN ? SDL_FINGERDOWN : SDL_FINGERUP;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 1;
            // SDL finger positions are fractions of the window from 0 to 1, not points.
            e.tfinger.x = window.x / float(c.width);
            e.tfinger.y = window.y / float(c.height);
            e.tfinger.windowID = SDL_GetWindowID(display.window());
        }
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on failure.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The app loop: every SDL event to Input, then a frame.
    void frameWithEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) runtime().input().handleEvent(e);
        step();
    }

    engine::Display display;
};

TEST_P(WindowTapTest, ATapOnTheAcceptButtonsWindowPositionAccepts) {
    launch();
    step();
    ASSERT_TRUE(waitUntilTappable("WelcomeAcceptBtn")) << "the welcome page's accept button never takes taps";
    // The centre is asked for only once the button takes taps, and it is empty when there is none
    // to report.
    const auto centre = runtime().ui().objectCentre("WelcomeAcceptBtn");
    ASSERT_TRUE(centre);
    const Vec2 at = windowPoint(*centre);
    pushPress(SDL_MOUSEBUTTONDOWN, at);
    // Press and release go into separate frames, so Input sees the pointer held for a frame.
    frameWithEvents();
    pushPress(SDL_MOUSEBUTTONUP, at);
    frameWithEvents();
    // One more frame, without new input, runs before the results are checked.
    frameWithEvents();
    EXPECT_EQ(game::Prefs::getString(keys::IsGotWelcomeGift.name), "true")
        << "window point " << at.x << ", " << at.y << " did not accept";
    EXPECT_FALSE(shown("WelcomePage"));
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTapTest, ::testing::ValuesIn(kTaps),
                         [](const ::testing::TestParamInfo<TapCase>& testCase) {
                             // Test names may not hold spaces or punctuation, so only letters and
                             // digits are kept. The case names must still differ after that.
                             std::string name;
                             for (const char* c = testCase.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
