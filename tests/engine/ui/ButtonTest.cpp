/*
 * Drives a button through injected pointer events and checks when it clicks, how it looks and what
 * a click runs. A tap goes from the input system through the UI's hit test to the topmost graphic,
 * then to its button, which runs its bound commands by name and after them its listeners. The
 * fixture counts clicks with a listener on one button, Play. Injected events take effect when the
 * next step runs a frame, so the tests step before checking. The last test covers the parsing of
 * command text and needs no fixture.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;

class ButtonTest : public uitest::UiFixture {
  protected:
    // A 200 x 100 button in the middle of the screen: canvas pixels x 440..640, y 910..1010.
    void SetUp() override {
        root = canvas();
        play = button(root, "Play", {200, 100});
        play->addListener([this] { ++clicks; });
    }
    engine::GameObject* root = nullptr;
    engine::Button* play = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapInsideClicksOnceAndOutsideDoesNot) {
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Play ends at x 640 and y 1010, so these two taps miss it by 60 pixels sideways and by 10
    // vertically.
    tap({700, 960});
    tap({540, 1020});
    EXPECT_EQ(clicks, 1);
    // A quick tap whose press and release land in the same frame counts too.
    input().injectPointerDown({450, 920});
    input().injectPointerUp({450, 920});
    step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressAndReleaseMustBothBeOnTheButton) {
    // The step after each event gives press, move and release a frame of their own.
    input().injectPointerDown({540, 960});
    step();
    input().injectPointerMove({900, 300});
    step();
    input().injectPointerUp({900, 300});
    step();
    EXPECT_EQ(clicks, 0);
    // Sliding off and back on before letting go still clicks, as on phones.
    input().injectPointerDown({540, 960});
    step();
    input().injectPointerMove({900, 300});
    step();
    input().injectPointerMove({560, 980});
    step();
    input().injectPointerUp({560, 980});
    step();
    EXPECT_EQ(clicks, 1);
    // Pressed elsewhere, released on the button: no click.
    input().injectPointerDown({100, 100});
    step();
    input().injectPointerUp({540, 960});
    step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, LeavingTheAppMidPressIsNoClick) {
    input().injectPointerDown({540, 960});
    step();
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    input().handleEvent(away);
    step();
    // Going to the background ends the press as a release that is also marked cancelled. The
    // pointer is still over Play, so its position alone would have made this a click.
    EXPECT_TRUE(input().pointerReleased());
    EXPECT_TRUE(input().pointerCancelled());
    EXPECT_EQ(clicks, 0);
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableTakesTheTapWithoutClicking) {
    play->setInteractable(false);
    input().injectPointerDown({540, 960});
    step();
    EXPECT_TRUE(ui().pointerOverUi());
    input().injectPointerUp({540, 960});
    step();
    EXPECT_EQ(clicks, 0);
    // Made unclickable during the press: the release does nothing either.
    play->setInteractable(true);
    input().injectPointerDown({540, 960});
    step();
    play->setInteractable(false);
    input().injectPointerUp({540, 960});
    step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(play->targetGraphic()->tint(), play->disabledColor);
}

TEST_F(ButtonTest, TopmostWinsWithinACanvasAndAcrossCanvases) {
    int laterClicks = 0, overlayClicks = 0;
    // Later spans x 490..690 and Play 440..640, so 600 lies in both and 450 in Play alone.
    button(root, "Later", {200, 100}, {50, 0})->addListener([&] { ++laterClicks; });
    tap({600, 960});  // both cover it; the later sibling draws on top
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(clicks, 0);
    tap({450, 960});  // only Play is there
    EXPECT_EQ(clicks, 1);

    // A canvas made earlier but sorted higher covers both.
    auto* popup = canvas("Popup", 5);
    // Close spans x 450..550, so 460 lies in Close and Play but left of Later, which begins at
    // 490. That leaves Play to take the tap once the popup is sorted below.
    button(popup, "Close", {100, 100}, {-40, 0})->addListener([&] { ++overlayClicks; });
    tap({460, 960});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(clicks, 1);
    popup->getComponent<engine::Canvas>()->sortingOrder = -1;
    tap({460, 960});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, GraphicsBlockOrPassTapsAndLabelsClickTheirButton) {
    auto* label = element(&play->gameObject(), "Label", {150, 50});
    label->addComponent<engine::Text>()->text = "Play";
    tap({540, 960});  // on the label, a child of the button
    EXPECT_EQ(clicks, 1);

    // Shade is a sibling of Play and not its child, so a tap on it is not handed to the button as
    // the label's was.
    auto* shade = element(root, "Shade", {1080, 1920});
    auto* shadeImage = shade->addComponent<engine::Image>();
    shadeImage->setColor(engine::Color::clear());
    tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a transparent image on top still blocks";
    EXPECT_EQ(ui().hitTest({540, 960}), shade);
    shadeImage->raycastTarget = false;
    tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, HiddenOrDisabledCanvasesTakeNoTaps) {
    root->getComponent<engine::Canvas>()->setEnabled(false);
    tap({540, 960});
    // Each state is undone before the next is tried, so each tap meets a single reason to be
    // ignored: canvas off, object inactive, button component off.
    root->getComponent<engine::Canvas>()->setEnabled(true);
    play->gameObject().setActive(false);
    tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui().pointerOverUi());
    play->gameObject().setActive(true);
    play->setEnabled(false);
    tap({540, 960});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressedLookWhileHeldOnTheButton) {
    engine::Graphic* g = play->targetGraphic();
    input().injectPointerDown({540, 960});
    step();
    EXPECT_EQ(g->tint(), play->pressedColor);
    input().injectPointerMove({900, 300});
    step();
    EXPECT_EQ(g->tint(), play->normalColor);
    input().injectPointerMove({540, 960});
    step();
    EXPECT_EQ(g->tint(), play->pressedColor);
    input().injectPointerUp({540, 960});
    step();
    EXPECT_EQ(g->tint(), play->normalColor);
    // The tint is separate from the colour that tweens change.
    g->setColor({1, 1, 1, 0.5f});
    input().injectPointerDown({540, 960});
    step();
    // The pressed tint leaves color() as it was set. The two meet in drawColor(), where alpha
    // stays at 0.5 and a red of 1 gives way to the pressed red.
    EXPECT_EQ(g->color(), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(g->drawColor().a, 0.5f);
    EXPECT_FLOAT_EQ(g->drawColor().r, play->pressedColor.r);
}

TEST_F(ButtonTest, PointerOverUiShieldsTheWorld) {
    input().injectPointerMove({100, 1800});
    step();
    EXPECT_FALSE(ui().pointerOverUi());
    input().injectPointerMove({540, 960});
    step();
    EXPECT_TRUE(ui().pointerOverUi());
    // A drag that began on the button stays the UI's after it leaves it.
    input().injectPointerDown({540, 960});
    step();
    input().injectPointerMove({100, 1800});
    step();
    EXPECT_TRUE(ui().pointerOverUi());
    input().injectPointerUp({100, 1800});
    step();
    EXPECT_TRUE(ui().pointerOverUi()) << "the release of that drag too";
    // The shield lasts through the frame of the release; it takes one more frame, with the pointer
    // resting off the button, to drop.
    step();
    EXPECT_FALSE(ui().pointerOverUi());
}

TEST_F(ButtonTest, BoundCommandsRunInOrderWithArgumentsThenListeners) {
    std::vector<std::string> calls;
    auto* target = world().createObject("Target");
    // The -1 would show up in the text if the argument did not arrive as a number; "Pages.Show(3)"
    // gives "show 3". The source is the object whose button was clicked.
    ui().commands().add("Pages.Show", [&](const engine::CommandCall& c) {
        calls.push_back("show " + std::to_string(c.argInt().value_or(-1)) + " from " + c.source->name());
    });
    ui().commands().add("Sound.Click", [&](const engine::CommandCall& c) {
        calls.push_back("click " + (c.target ? c.target->name() : std::string("none")));
    });
    play->bind("Pages.Show(3)");
    // Filled in by hand to give the command a target object along with an empty argument.
    play->commands.push_back({"Sound.Click", "", target});
    play->addListener([&] { calls.push_back("listener"); });
    tap({540, 960});
    EXPECT_EQ(calls, (std::vector<std::string>{"show 3 from Play", "click Target", "listener"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, UnknownCommandNamesAreReported) {
    testing_support::LogLines log;
    ui().commands().add("Menu.Open", [](const engine::CommandCall&) {});
    play->bind("Menu.Open");
    play->bind("Menu.Opne");
    auto* hidden = button(root, "Hidden", {10, 10});
    hidden->bind("Store.Buy(5)");
    // Bindings on an inactive object are still expected in the report.
    hidden->gameObject().setActive(false);

    EXPECT_NE(ui().commands().resolve("Menu.Open"), nullptr);
    EXPECT_EQ(ui().commands().resolve("Menu.Opne"), nullptr);
    auto unknown = ui().commands().validateBindings(world());
    // Stops the test on a wrong size, since the lines below index both entries.
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].object, "Canvas/Play");
    EXPECT_EQ(unknown[0].command, "Menu.Opne");
    EXPECT_EQ(unknown[1].object, "Canvas/Hidden");
    EXPECT_EQ(unknown[1].command, "Store.Buy");

    // Tapping still runs what exists and says what does not.
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.contains("Menu.Opne"));
}

TEST_F(ButtonTest, CommandsOfADestroyedOwnerGoAway) {
    auto* screen = world().createObject("Screen");
    int shown = 0;
    // The lifetime ties the command to Screen. Play's binding is not removed with it, so after the
    // destroy the name no longer resolves and the binding is reported as unknown.
    ui().commands().add(
        "Screen.Show", [&](const engine::CommandCall&) { ++shown; }, screen->lifetime());
    play->bind("Screen.Show");
    tap({540, 960});
    EXPECT_EQ(shown, 1);
    world().destroy(screen);
    // Lets the queued destroy finish before the command is looked up.
    step();
    EXPECT_EQ(ui().commands().resolve("Screen.Show"), nullptr);
    {
        testing_support::LogLines log;
        tap({540, 960});
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ui().commands().validateBindings(world()).size(), 1u);
}

TEST_F(ButtonTest, AListenerMayRemoveItselfAndOthersDuringAClick) {
    engine::Button::ListenerId second = 0;
    int secondRuns = 0;
    // The listener reads both ids by reference when it runs, after they have been assigned. Copies
    // taken here would be too early: `second` is still 0.
    engine::Button::ListenerId first = play->addListener([&] {
        play->removeListener(first);
        play->removeListener(second);
    });
    second = play->addListener([&] { ++secondRuns; });
    tap({540, 960});
    EXPECT_EQ(secondRuns, 1) << "what was bound at the tap runs once";
    tap({540, 960});
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(clicks, 2);
}

TEST(CommandBindingTest, ParsesNameAndArgument) {
    // Spaces around the name and the argument are dropped. The argument runs to the final closing
    // bracket, so the inner "(b)" survives, and text without a closing bracket becomes the name as
    // a whole.
    struct Case {
        const char* text;
        const char* name;
        const char* argument;
    } cases[] = {
        {"UiHandler.Retry", "UiHandler.Retry", ""},
        {" UiHandler.ShowPage( 4 ) ", "UiHandler.ShowPage", "4"},
        {"Links.Open(https://example.org/a(b))", "Links.Open", "https://example.org/a(b)"},
        {"Broken(", "Broken(", ""},
    };
    for (const Case& c : cases) {
        auto b = engine::CommandBinding::parse(c.text);
        EXPECT_EQ(b.name, c.name) << c.text;
        EXPECT_EQ(b.argument, c.argument) << c.text;
    }
}

}  // namespace
