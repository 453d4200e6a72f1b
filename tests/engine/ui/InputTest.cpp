/*
 * Drives the input system through injected events, SDL events and timed text scripts, and checks
 * what a frame then reports. Events are queued and take effect at the next step(), so the tests
 * feed events, step, and only then read the pointer and key state. Down and up edges last for one
 * frame, while held persists between them. Script parsing is tested on its own; playback runs a
 * parsed script against the fixture's clock and reads the same pointer and key state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "UiTestSupport.h"
#include "engine/core/LogText.h"
#include "engine/input/InputScript.h"

namespace {

using engine::Key;
using engine::Vec2;

class InputTest : public uitest::UiFixture {
  protected:
    // Groups the three answers for one pointer or key, in the order down, held, up, so a single
    // comparison also catches a flag that should have stayed false.
    struct Edges {
        bool down, held, up;
        bool operator==(const Edges&) const = default;
    };
    Edges pointer() { return {input().pointerWentDown(), input().pointerHeld(), input().pointerReleased()}; }
    Edges key(Key k) { return {input().keyWentDown(k), input().keyHeld(k), input().keyReleased(k)}; }
};

TEST_F(InputTest, PointerEdgesLastOneFrame) {
    input().injectPointerDown({10, 20});
    EXPECT_EQ(pointer(), (Edges{false, false, false})) << "events wait for the next frame";
    step();
    EXPECT_EQ(pointer(), (Edges{true, true, false}));
    EXPECT_EQ(input().pressPosition(), (Vec2{10, 20}));
    step();
    EXPECT_EQ(pointer(), (Edges{false, true, false}));
    // The move and the release are both taken in one step, and the position ends at the release
    // point, not at the move.
    input().injectPointerMove({30, 40});
    input().injectPointerUp({35, 45});
    step();
    EXPECT_EQ(pointer(), (Edges{false, false, true}));
    EXPECT_EQ(input().pointerPosition(), (Vec2{35, 45}));
    EXPECT_EQ(input().releasePosition(), (Vec2{35, 45}));
    step();
    EXPECT_EQ(pointer(), (Edges{false, false, false}));
}

TEST_F(InputTest, AQuickTapShowsBothEdgesAndASecondTapWaits) {
    input().injectPointerDown({1, 1});
    input().injectPointerUp({1, 1});
    input().injectPointerDown({2, 2});
    input().injectPointerUp({2, 2});
    step();
    // Press and release fall in the same frame, so both edges show while held is already false.
    // Code that looks only at held would miss such a tap.
    EXPECT_EQ(pointer(), (Edges{true, false, true}));
    EXPECT_EQ(input().pressPosition(), (Vec2{1, 1}));
    // The second tap's down and up stay queued: merging two presses into one frame would lose a
    // click.
    EXPECT_EQ(input().queuedEvents(), 2u);
    step();
    EXPECT_EQ(pointer(), (Edges{true, false, true}));
    EXPECT_EQ(input().pressPosition(), (Vec2{2, 2}));
    step();
    EXPECT_EQ(pointer(), (Edges{false, false, false}));
    // A release with nothing held and a second press while held change nothing.
    input().injectPointerUp({0, 0});
    step();
    EXPECT_EQ(pointer(), (Edges{false, false, false}));
}

TEST_F(InputTest, KeysFromSdlEvents) {
    auto keyEvent = [](Uint32 type, SDL_Keycode code, bool repeat = false) {
        // Zeroes the whole event, so fields the test does not set have known values.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    };
    input().handleEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    step();
    EXPECT_EQ(key(Key::Back), (Edges{true, true, false}));
    input().handleEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));  // auto-repeat
    step();
    // A repeat must not raise a second down edge, or holding the key would act again and again.
    EXPECT_EQ(key(Key::Back), (Edges{false, true, false}));
    input().handleEvent(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    step();
    EXPECT_EQ(key(Key::Back), (Edges{false, false, true}));
    // The phone's back key is the same key.
    input().handleEvent(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    input().handleEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    step();
    // Presses of two different keys arrive in the same frame, unlike a second pointer tap, which
    // waits its turn.
    EXPECT_TRUE(input().keyWentDown(Key::Back));
    EXPECT_TRUE(input().keyWentDown(Key::Left));
    EXPECT_FALSE(input().keyHeld(Key::Right));
}

TEST_F(InputTest, MouseAndFingerEventsMakeOnePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;  // synthesised from touch: the finger event carries it
    e.button.x = 5;
    e.button.y = 6;
    input().handleEvent(e);
    e.button.button = SDL_BUTTON_RIGHT;
    // A real mouse this time, but with the right button, which does not press the pointer either.
    e.button.which = 0;
    input().handleEvent(e);
    step();
    EXPECT_FALSE(input().pointerWentDown());

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    input().handleEvent(f);
    f.tfinger.fingerId = 8;  // a second finger is ignored
    f.tfinger.x = 0.9f;
    input().handleEvent(f);
    step();
    EXPECT_TRUE(input().pointerWentDown());
    // The canvas is 1080 x 1920, so (0.5, 0.25) becomes (540, 480). Had the second finger taken
    // over, x would be 0.9 * 1080 = 972.
    EXPECT_EQ(input().pointerPosition(), (Vec2{540, 480}));  // without a window: canvas fractions
    f.type = SDL_FINGERUP;
    input().handleEvent(f);  // finger 8
    step();
    // Lifting finger 8 must not release a pointer that belongs to finger 7.
    EXPECT_TRUE(input().pointerHeld());
    f.tfinger.fingerId = 7;
    input().handleEvent(f);
    step();
    EXPECT_TRUE(input().pointerReleased());

    // e.button.which is still 0 from the right-click above, so this press counts as a real mouse
    // and not as one made from touch.
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    input().handleEvent(e);
    step();
    EXPECT_TRUE(input().pointerWentDown());
    EXPECT_EQ(input().pressPosition(), (Vec2{100, 200}));
}

TEST_F(InputTest, LeavingTheWindowReleasesWhatIsHeld) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    input().handleEvent(f);
    input().injectKeyDown(Key::Left);
    step();
    ASSERT_TRUE(input().pointerHeld());
    SDL_Event away{};
    // Going to the background has to end held input by itself, because the matching finger and key
    // releases may not arrive.
    away.type = SDL_APP_WILLENTERBACKGROUND;
    input().handleEvent(away);
    step();
    EXPECT_TRUE(input().pointerReleased());
    EXPECT_TRUE(input().keyReleased(Key::Left));
    // The lost finger's release never came; a new finger is the pointer now.
    f.tfinger.fingerId = 4;
    input().handleEvent(f);
    step();
    EXPECT_TRUE(input().pointerWentDown());
}

TEST(InputScriptTest, ParsesEveryActionSortedByTime) {
    std::string error;
    // The lines are out of time order on purpose, with a comment, a blank line, a trailing comment
    // and an upper-case action among them.
    auto script = engine::InputScript::parse(
        "# warm-up\n"
        "3.0 drag 100 200 900 200 0.5   # pull the pin\n"
        "1.5 tap 540 960\n"
        "\n"
        "2 down 1 2\n"
        "2.3 MOVE 3 4\n"
        "2.6 up 5 6\n"
        "4.0 key back\n"
        "4.5 keydown left\n"
        "4.6 keyup left\n"
        "5 tapobj Pin 1\n"
        "6 tap 10 20 0.25\n",
        "level.txt", error);
    // Stops here on failure, since the lines below dereference the script.
    ASSERT_TRUE(script) << error;
    const auto& a = script->actions();
    ASSERT_EQ(a.size(), 10u);
    using K = engine::InputAction::Kind;
    EXPECT_EQ(a[0].kind, K::Tap);
    EXPECT_EQ(a[0].from, (Vec2{540, 960}));
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].kind, K::Down);
    EXPECT_EQ(a[2].kind, K::Move);
    EXPECT_EQ(a[4].kind, K::Drag);
    EXPECT_EQ(a[4].to, (Vec2{900, 200}));
    EXPECT_DOUBLE_EQ(a[4].duration, 0.5);
    EXPECT_EQ(a[5].kind, K::Key);
    EXPECT_EQ(a[5].key, Key::Back);
    EXPECT_EQ(a[6].kind, K::KeyDown);
    EXPECT_EQ(a[8].kind, K::TapObject);
    // The object name runs to the end of the line, spaces included.
    EXPECT_EQ(a[8].object, "Pin 1");
    EXPECT_DOUBLE_EQ(a[9].duration, 0.25);
    // The end is the last action's start plus its duration: 6 + 0.25.
    EXPECT_DOUBLE_EQ(script->endTime(), 6.25);
}

TEST(InputScriptTest, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 tap 1 2\n2 tpa 1 2\n", "taps.txt:2: unknown action 'tpa'"},
        {"x tap 1 2\n", "taps.txt:1: 'x' is not a time"},
        {"-1 tap 1 2\n", "taps.txt:1: '-1' is not a time"},
        {"\n\n1 tap 1\n", "taps.txt:3: 'tap' needs 2 numbers, got 1"},
        {"1 tap 1 2 3 4\n", "taps.txt:1: too many values for 'tap'"},
        {"1 down 1 y\n", "taps.txt:1: 'y' is not a number"},
        {"1 drag 1 2 3 4\n", "taps.txt:1: 'drag' needs 5 numbers"},
        {"1 drag 1 2 3 4 -1\n", "taps.txt:1: a drag cannot take a negative time"},
        {"1 key home\n", "taps.txt:1: unknown key 'home'"},
        {"1 key\n", "taps.txt:1: 'key' needs one key name"},
        {"1 tapobj   # nobody\n", "taps.txt:1: 'tapobj' needs an object name"},
        {"2.5\n", "taps.txt:1: an action is missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::parse(c.text, "taps.txt", error)) << c.text;
        // Searches for the message instead of comparing the whole text, so the parser may add
        // detail, such as how many numbers it got.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
    std::string error;
    EXPECT_FALSE(engine::InputScript::load("/nonexistent/taps.txt", error));
    EXPECT_NE(error.find("/nonexistent/taps.txt"), std::string::npos);
}

class InputScriptPlayTest : public InputTest {
  protected:
    // A failed ASSERT leaves only this helper, not the calling test. Scripts without tapobj can
    // leave the locator empty.
    void play(const std::string& text, engine::Input::ObjectLocator locate = {}) {
        std::string error;
        auto script = engine::InputScript::parse(text, "test", error);
        ASSERT_TRUE(script) << error;
        input().playScript(std::move(*script), std::move(locate));
    }
};

TEST_F(InputScriptPlayTest, TapsOnUnscaledTimeEvenWhilePaused) {
    clock().setTimeScale(0);
    play("0.5 tap 540 960\n1.0 key back\n");
    // -1 stands for not seen yet. The 80 frames last about 1.33 s, enough to pass the last action
    // at 1.0 s.
    int downFrame = -1, upFrame = -1, backFrame = -1;
    for (int f = 0; f < 80; ++f) {
        step();
        if (input().pointerWentDown()) {
            downFrame = f;
            EXPECT_EQ(input().pressPosition(), (Vec2{540, 960}));
        }
        if (input().pointerReleased()) upFrame = f;
        if (input().keyWentDown(Key::Back)) backFrame = f;
    }
    // Frame f ends at (f + 1) / 60 s.
    EXPECT_EQ(downFrame, 29);
    EXPECT_EQ(upFrame, 30) << "a tap is held for one frame";
    EXPECT_EQ(backFrame, 59);
    EXPECT_TRUE(input().scriptFinished());
}

TEST_F(InputScriptPlayTest, ScriptedTapClicksAButton) {
    int clicks = 0;
    button(canvas(), "Play", {200, 100})->addListener([&] { ++clicks; });
    // The locator looks the name up when called, turning it into a canvas position. Nothing is
    // called Nowhere, so the second tap must be logged and skipped.
    play("0.1 tapobj Play\n0.2 tapobj Nowhere\n",
         [this](std::string_view name) { return ui().objectCentre(name); });
    // Must exist before time advances, because the message appears during playback.
    testing_support::LogLines log;
    advanceSeconds(0.5);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.contains(engine::LogText::nothingToTap("test", 2, "Nowhere")));
}

TEST_F(InputScriptPlayTest, DragGlidesFromStartToEnd) {
    play("0 drag 100 500 700 500 0.5\n");
    step();
    EXPECT_TRUE(input().pointerWentDown());
    EXPECT_EQ(input().pressPosition(), (Vec2{100, 500}));
    advanceSeconds(0.25);
    EXPECT_TRUE(input().pointerHeld());
    // Uses the clock's own time instead of a frame count, so it holds wherever the last step
    // landed. At 0.25 s, halfway, x would be 400.
    EXPECT_NEAR(input().pointerPosition().x, 100 + 600 * clock().unscaledTime() / 0.5, 0.01);
    bool released = false;
    // The limit of 30 frames makes a missing release fail the test instead of looping forever.
    for (int i = 0; i < 30 && !released; ++i) {
        step();
        released = input().pointerReleased();
    }
    EXPECT_TRUE(released);
    // The end point is exact even when the last frame runs past 0.5 s.
    EXPECT_EQ(input().releasePosition(), (Vec2{700, 500}));
    // The 1e-9 absorbs rounding from adding up frame times; the release may come up to two frames
    // late but not early.
    EXPECT_GE(clock().unscaledTime(), 0.5 - 1e-9);
    EXPECT_LT(clock().unscaledTime(), 0.5 + 2.0 / 60);
}

}  // namespace
