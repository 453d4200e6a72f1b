// Mouse and finger events pushed into SDL's own queue at window positions, as a real window's driver
// sends them, read back by Input the way the app loop does: each must land where it points on the
// canvas, for windows of every shape, letterboxed or not, and after a resize.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "support/SkipOutsideCi.h"

namespace {

using engine::Vec2;

constexpr float kCanvasW = 1080, kCanvasH = 1920;

// Where the canvas lies in a window of w x h points: scaled to fit, centred between bars.
struct Letterbox {
    float scale, barX, barY;
    Letterbox(int w, int h)
        : scale(std::min(float(w) / kCanvasW, float(h) / kCanvasH)),
          barX((float(w) - kCanvasW * scale) / 2),
          barY((float(h) - kCanvasH * scale) / 2) {}
    Vec2 toWindow(Vec2 c) const { return {barX + c.x * scale, barY + c.y * scale}; }
    Vec2 toCanvas(Vec2 p) const { return {(p.x - barX) / scale, (p.y - barY) / scale}; }
};

bool insideCanvas(Vec2 c) {
    return c.x >= 0 && c.y >= 0 && c.x < kCanvasW && c.y < kCanvasH;
}

struct WindowCase {
    const char* name;
    int width, height;
    int resizedWidth = 0, resizedHeight = 0;  // set: the window is resized after it opened
    friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }
};

const WindowCase kWindows[] = {
    {"the default window", 540, 960},
    {"a canvas-sized window", 1080, 1920},
    {"a wide window, bars left and right", 1200, 800},
    {"a tall window, bars top and bottom", 500, 1400},
    {"a window resized from wide to tall after opening", 1200, 800, 420, 1000},
};

// The points a case is tried at, in window points: the canvas's centre and corners, and a point in
// each bar the window has.
struct WindowPoint {
    std::string what;
    Vec2 window;
};

std::vector<WindowPoint> pointsFor(int w, int h) {
    const Letterbox box(w, h);
    std::vector<WindowPoint> points;
    auto atCanvas = [&](const char* what, Vec2 c) {
        const Vec2 p = box.toWindow(c);
        points.push_back({what, {std::round(p.x), std::round(p.y)}});
    };
    atCanvas("centre", {540, 960});
    atCanvas("top-left corner", {12, 12});
    atCanvas("top-right corner", {1068, 12});
    atCanvas("bottom-left corner", {12, 1908});
    atCanvas("bottom-right corner", {1068, 1908});
    if (box.barX >= 4) {
        points.push_back({"left bar", {std::floor(box.barX / 2), float(h / 3)}});
        points.push_back({"right bar", {std::ceil(float(w) - box.barX / 2), float(h / 3)}});
    }
    if (box.barY >= 4) {
        points.push_back({"top bar", {float(w / 3), std::floor(box.barY / 2)}});
        points.push_back({"bottom bar", {float(w / 3), std::ceil(float(h) - box.barY / 2)}});
    }
    return points;
}

class WindowPointerTest : public ::testing::TestWithParam<WindowCase> {
  protected:
    void SetUp() override {
        const WindowCase& c = GetParam();
        engine::DisplayOptions options{.headless = true, .headlessAtWindowSize = true};
        options.windowWidth = c.width;
        options.windowHeight = c.height;
        if (!display_.open(options)) SKIP_OUTSIDE_CI(display_.error());
        if (c.resizedWidth) SDL_SetWindowSize(display_.window(), c.resizedWidth, c.resizedHeight);
        SDL_GetWindowSize(display_.window(), &width_, &height_);
        const int wantW = c.resizedWidth ? c.resizedWidth : c.width;
        const int wantH = c.resizedWidth ? c.resizedHeight : c.height;
        ASSERT_EQ(width_, wantW);
        ASSERT_EQ(height_, wantH);
        frame();  // whatever the window sent on opening and resizing
    }
    void TearDown() override { display_.close(); }

    // The app loop's part: every queued SDL event to Input, then a frame.
    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.handleEvent(e);
        input_.beginFrame();
    }

    void pushMouseButton(Uint32 type, Vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(display_.window());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(p.x);
        e.button.y = int(p.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void pushMouseMotion(Vec2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(display_.window());
        e.motion.which = 0;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = int(p.x);
        e.motion.y = int(p.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Fingers report fractions of the window.
    void pushFinger(Uint32 type, Vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 5;
        e.tfinger.x = p.x / float(width_);
        e.tfinger.y = p.y / float(height_);
        e.tfinger.pressure = 1;
        e.tfinger.windowID = SDL_GetWindowID(display_.window());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // Inside the canvas, a point lands where the letterbox puts it, to within what SDL's whole
    // pixels lose; in a bar it lands outside the canvas, on that bar's side, so it touches nothing.
    void expectLandsAt(Vec2 got, const WindowPoint& at, float tolerance) {
        const Vec2 want = Letterbox(width_, height_).toCanvas(at.window);
        if (insideCanvas(want)) {
            EXPECT_NEAR(got.x, want.x, tolerance) << at.what;
            EXPECT_NEAR(got.y, want.y, tolerance) << at.what;
            return;
        }
        EXPECT_FALSE(insideCanvas(got)) << at.what << " lands on the canvas at " << got.x << ", " << got.y;
        EXPECT_EQ(got.x < 0, want.x < 0) << at.what << ": the left bar's side";
        EXPECT_EQ(got.x >= kCanvasW, want.x >= kCanvasW) << at.what << ": the right bar's side";
        EXPECT_EQ(got.y < 0, want.y < 0) << at.what << ": the top bar's side";
        EXPECT_EQ(got.y >= kCanvasH, want.y >= kCanvasH) << at.what << ": the bottom bar's side";
    }
    // One window point of the mouse is 1 / scale canvas pixels; SDL truncates twice.
    float mouseTolerance() const { return 1 / Letterbox(width_, height_).scale + 1.5f; }

    engine::Display display_;
    engine::Input input_{nullptr, &display_};
    int width_ = 0, height_ = 0;
};

TEST_P(WindowPointerTest, MousePressMoveAndReleaseLandWhereTheyPoint) {
    const auto points = pointsFor(width_, height_);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const WindowPoint& at = points[i];
        const WindowPoint& next = points[(i + 1) % points.size()];
        pushMouseButton(SDL_MOUSEBUTTONDOWN, at.window);
        frame();
        ASSERT_TRUE(input_.pointerWentDown()) << at.what;
        expectLandsAt(input_.pressPosition(), at, mouseTolerance());
        pushMouseMotion(next.window);
        frame();
        expectLandsAt(input_.pointerPosition(), next, mouseTolerance());
        pushMouseButton(SDL_MOUSEBUTTONUP, next.window);
        frame();
        ASSERT_TRUE(input_.pointerReleased()) << next.what;
        expectLandsAt(input_.releasePosition(), next, mouseTolerance());
    }
}

TEST_P(WindowPointerTest, FingerDownMoveAndUpLandWhereTheyPoint) {
    const auto points = pointsFor(width_, height_);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const WindowPoint& at = points[i];
        const WindowPoint& next = points[(i + 1) % points.size()];
        pushFinger(SDL_FINGERDOWN, at.window);
        frame();
        ASSERT_TRUE(input_.pointerWentDown()) << at.what;
        expectLandsAt(input_.pressPosition(), at, 1);
        pushFinger(SDL_FINGERMOTION, next.window);
        frame();
        expectLandsAt(input_.pointerPosition(), next, 1);
        pushFinger(SDL_FINGERUP, next.window);
        frame();
        ASSERT_TRUE(input_.pointerReleased()) << next.what;
        expectLandsAt(input_.releasePosition(), next, 1);
    }
}

// Tools and tests that start from window points get the same canvas point the events do.
TEST_P(WindowPointerTest, DisplayMapsWindowPointsLikeTheEvents) {
    for (const WindowPoint& at : pointsFor(width_, height_)) {
        const Vec2 canvas = display_.windowToCanvas(at.window);
        expectLandsAt(canvas, at, 0.5f);
        const Vec2 back = display_.canvasToWindow(canvas);
        EXPECT_NEAR(back.x, at.window.x, 0.01f) << at.what;
        EXPECT_NEAR(back.y, at.window.y, 0.01f) << at.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowPointerTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& testCase) {
                             std::string name;
                             for (const char* c = testCase.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
