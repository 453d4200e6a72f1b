// A canvas that captures input (a screen that owns the display): the UI under it takes no tap, and
// the rest of the game reads the pointer and the keys as idle while it is shown, down to the release
// of the press that closed it.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace {

using engine::Vec2;

// What a game component sees of the input in its frame.
struct InputReader : engine::Component {
    int presses = 0, releases = 0, held = 0, backKeys = 0;
    void onUpdate(float) override {
        const auto* in = engine().system<engine::Input>();
        presses += in->pointerWentDown();
        releases += in->pointerReleased();
        held += in->pointerHeld();
        backKeys += in->keyWentDown(engine::Key::Back);
    }
};

class CapturingCanvasTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        engine::GameObject* page = canvas("Page", 10);
        below = button(page, "PageButton", {1080, 1920});
        below->addListener([this] { ++belowClicks; });
        // The capturing screen covers only the middle: the capture does not depend on its size.
        screen = canvas("Screen", 100);
        screen->getComponent<engine::Canvas>()->capturesInput = true;
        close = button(screen, "Close", {200, 100});
        close->addListener([this] { screen->setActive(false); });
        screen->setActive(false);
        reader = world().createObject("Reader")->addComponent<InputReader>();
        step();
    }
    void back() {
        input().injectKeyDown(engine::Key::Back);
        step();
        input().injectKeyUp(engine::Key::Back);
        step();
    }

    engine::Button* below = nullptr;
    engine::GameObject* screen = nullptr;
    engine::Button* close = nullptr;
    InputReader* reader = nullptr;
    int belowClicks = 0;
};

TEST_F(CapturingCanvasTest, WhileItShowsNothingElseGetsThePointerOrTheKeys) {
    tap({100, 1800});
    back();
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(reader->presses, 1);
    EXPECT_EQ(reader->backKeys, 1);
    EXPECT_FALSE(ui().inputCaptured());

    screen->setActive(true);
    step();
    EXPECT_TRUE(ui().inputCaptured());
    input().injectPointerMove({100, 1800});
    step();
    EXPECT_TRUE(ui().pointerOverUi()) << "outside its own elements too";
    tap({100, 1800});
    input().injectPointerDown({900, 300});
    step();
    step();
    input().injectPointerUp({900, 300});
    step();
    back();
    EXPECT_EQ(belowClicks, 1) << "the page under it takes no tap";
    EXPECT_EQ(reader->presses, 1);
    EXPECT_EQ(reader->releases, 1);
    EXPECT_EQ(reader->held, 1);
    EXPECT_EQ(reader->backKeys, 1);
    EXPECT_TRUE(input().captured());
}

TEST_F(CapturingCanvasTest, ThePressThatClosesItStaysItsOwnToTheRelease) {
    screen->setActive(true);
    step();
    // A tap within one frame: the close happens while that frame's press is read.
    input().injectPointerDown({540, 960});
    input().injectPointerUp({540, 960});
    step();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(reader->presses + reader->releases, 0);
    EXPECT_TRUE(ui().pointerOverUi());

    // A held press: down on the close button, the release lands after the screen has gone.
    screen->setActive(true);
    step();
    input().injectPointerDown({540, 960});
    step();
    input().injectPointerUp({540, 960});
    step();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(reader->presses + reader->releases + reader->held, 0);

    step();
    EXPECT_FALSE(ui().inputCaptured());
    tap({100, 1800});
    EXPECT_EQ(reader->presses, 1) << "the next press is the game's again";
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(CapturingCanvasTest, AHiddenOrDisabledCapturingCanvasCapturesNothing) {
    screen->setActive(true);
    screen->getComponent<engine::Canvas>()->setEnabled(false);
    step();
    EXPECT_FALSE(ui().inputCaptured());
    tap({540, 960});
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(reader->presses, 1);
}

}  // namespace
