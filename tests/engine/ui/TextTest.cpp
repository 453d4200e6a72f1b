/*
 * Draws text labels headless and judges them by lit pixels in chosen boxes and by the state of the
 * rendered texture. Glyph shapes are not compared, so the ink thresholds are loose and the empty
 * areas strict. The label keeps its texture between draws, so each test changes fields, draws, and
 * only then reads the display, texture or render count.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "support/SkipOutsideCi.h"

namespace {

class TextTest : public uitest::UiFixture {
  protected:
    // The label sits in the middle of the canvas, so a 600 x 200 one starts at (240, 860). Font,
    // alignment, wrapping and colour keep their defaults.
    engine::Text* label(engine::Vec2 size, const std::string& s) {
        auto* o = element(canvas(), "Label", size);
        auto* t = o->addComponent<engine::Text>();
        t->text = s;
        t->fontSize = 60;
        return t;
    }
    void draw() {
        display.clear();
        ui().draw(display.context());
    }
    uitest::HeadlessDisplay display;
};

TEST_F(TextTest, DrawsGlyphPixelsInsideItsRect) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    engine::Text* t = label({600, 200}, "Level 12");
    t->alignment = engine::TextAnchor::MiddleCenter;
    draw();
    // The rect is x 240..840, y 860..1060.
    const int inside = display.litPixels(240, 860, 600, 200);
    EXPECT_GT(inside, 1500);
    // The boxes above and below stop 20 pixels short of the rect.
    EXPECT_EQ(display.litPixels(0, 0, 1080, 840), 0);
    EXPECT_EQ(display.litPixels(0, 1080, 1080, 840), 0);
    // Centred: ink on both halves.
    EXPECT_GT(display.litPixels(240, 860, 300, 200), inside / 4);
    EXPECT_GT(display.litPixels(540, 860, 300, 200), inside / 4);
}

TEST_F(TextTest, AlignmentPlacesTheText) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    engine::Text* t = label({800, 300}, "Hi");
    // Rect x 140..940, y 810..1110.
    t->alignment = engine::TextAnchor::UpperRight;
    draw();
    EXPECT_GT(display.litPixels(740, 810, 200, 100), 100);
    EXPECT_EQ(display.litPixels(140, 810, 500, 300), 0);
    EXPECT_EQ(display.litPixels(140, 1000, 800, 110), 0);
    t->alignment = engine::TextAnchor::LowerLeft;
    draw();
    EXPECT_GT(display.litPixels(140, 1010, 200, 100), 100);
    EXPECT_EQ(display.litPixels(440, 810, 500, 300), 0);
}

TEST_F(TextTest, RerendersOnlyWhenTheTextOrSizeChanges) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    engine::Text* t = label({600, 200}, "Score 10");
    draw();
    ASSERT_EQ(t->renderCount(), 1);
    // These changes apply when the texture is drawn, so they need no new glyphs.
    t->setColor({1, 0, 0, 0.5f});
    t->gameObject().transform().setLocalScale({1.5f, 1.5f});
    draw();
    draw();
    EXPECT_EQ(t->renderCount(), 1) << "colour, alpha and scale reuse the texture";
    auto px = display.read(240, 860, 600, 200);
    bool red = false;
    // Pixels take four bytes. Half-transparent red over black gives about 128, well above 60, and
    // green must stay zero.
    for (std::size_t i = 0; i < px.size(); i += 4) red = red || (px[i] > 60 && px[i + 1] == 0);
    EXPECT_TRUE(red) << "the colour tints the white glyphs";
    t->text = "Score 11";
    draw();
    EXPECT_EQ(t->renderCount(), 2);
    t->fontSize = 30;
    draw();
    EXPECT_EQ(t->renderCount(), 3);
    t->text.clear();
    draw();
    // Empty text has to drop the old texture, or the last score would stay on screen.
    EXPECT_EQ(t->texture(), nullptr);
    EXPECT_EQ(display.litPixels(0, 0, 1080, 1920), 0);
}

TEST_F(TextTest, WrapsAtTheRectWidth) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    engine::Text* t = label({300, 600}, "one two three four five six");
    draw();
    ASSERT_NE(t->texture(), nullptr);
    // Wrapping is on by default, so no line may be wider than the rect.
    EXPECT_LE(t->texture()->width(), 300);
    const int wrappedHeight = t->texture()->height();
    t->wrap = false;
    draw();
    EXPECT_GT(t->texture()->width(), 300);
    EXPECT_LT(t->texture()->height(), wrappedHeight);
}

TEST_F(TextTest, AMissingFontIsReportedAndDrawsNothing) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    testing_support::LogLines log;
    engine::Text* t = label({600, 200}, "Hello");
    t->font = "fonts/NoSuchFont.ttf";
    draw();
    // The second draw checks that the missing font is reported once, not on each frame.
    draw();
    EXPECT_EQ(display.litPixels(0, 0, 1080, 1920), 0);
    int mentions = 0;
    for (const auto& l : log.lines) mentions += l.find("NoSuchFont") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    // An empty font name goes back to a usable default, so the label recovers from the failure.
    t->font.clear();
    t->bold = true;
    draw();
    EXPECT_GT(display.litPixels(240, 860, 600, 200), 500);
}

}  // namespace
