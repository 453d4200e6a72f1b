/*
 * Checks how anchors, pivot, size and offset place an element on a 1080 x 1920 canvas, and how
 * that layout stays in step with the object's Transform. Layout inputs and world positions have y
 * up, while canvas results have y down, so many expectations subtract from 1920. A table covers
 * the static cases; the other tests cover resizing, moves made through the Transform, hidden
 * pages, hit tests and placing by canvas position. Canvas queries are right at once, but the
 * Transform's local position follows only when step() runs the layout pass.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

using engine::Vec2;

struct LayoutCase {
    const char* name;
    bool nested;  // under the 400 x 400 panel whose top-left corner is at canvas pixel (100, 100)
    // Anchors are fractions of the parent, with (0, 0) at its bottom left. sizeDelta is added to
    // the span between them: for "stretch inset", 1080 - 40 = 1040 wide and 1920 - 100 = 1820
    // high.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 scale;
    // Degrees. A quarter turn swaps the sides of the bounds: 200 x 100 about (540, 960) becomes
    // 100 x 200 at (490, 860).
    float rotation;
    engine::Rect expected;  // canvas pixels, y down
};

// Each expected corner is the anchor point, plus the offset with y flipped, minus the pivot's
// share of the size. "centre moved up and right" has its pivot at (540 + 100, 960 - 50) = (640,
// 910), and half of 200 x 100 back from there is (540, 860). Scale works about the pivot, so the
// corner-pivot case keeps its top left at (540, 960) and grows right and down.
const LayoutCase kCases[] = {
    {"centre",
     false,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {200, 100},
     {0, 0},
     {1, 1},
     0,
     {440, 910, 200, 100}},
    {"centre moved up and right",
     false,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {200, 100},
     {100, 50},
     {1, 1},
     0,
     {540, 860, 200, 100}},
    {"stretch full", false, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}, 0, {0, 0, 1080, 1920}},
    {"stretch inset",
     false,
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-40, -100},
     {0, 0},
     {1, 1},
     0,
     {20, 50, 1040, 1820}},
    {"top-left corner", false, {0, 1}, {0, 1}, {0, 1}, {300, 80}, {20, -30}, {1, 1}, 0, {20, 30, 300, 80}},
    {"bottom-right corner",
     false,
     {1, 0},
     {1, 0},
     {1, 0},
     {100, 100},
     {-10, 10},
     {1, 1},
     0,
     {970, 1810, 100, 100}},
    {"top strip", false, {0, 1}, {1, 1}, {.5f, 1}, {-100, 200}, {0, 0}, {1, 1}, 0, {50, 0, 980, 200}},
    {"pivot bottom-left",
     false,
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {200, 100},
     {0, 0},
     {1, 1},
     0,
     {540, 860, 200, 100}},
    {"scaled about the pivot",
     false,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {100, 100},
     {0, 0},
     {2, 2},
     0,
     {440, 860, 200, 200}},
    {"scaled about a corner pivot",
     false,
     {.5f, .5f},
     {.5f, .5f},
     {0, 1},
     {100, 100},
     {0, 0},
     {2, 2},
     0,
     {540, 960, 200, 200}},
    {"quarter turn",
     false,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {200, 100},
     {0, 0},
     {1, 1},
     90,
     {490, 860, 100, 200}},
    {"nested stretch", true, {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {1, 1}, 0, {110, 110, 380, 380}},
    {"nested corner", true, {1, 0}, {1, 0}, {.5f, .5f}, {50, 50}, {0, 0}, {1, 1}, 0, {475, 475, 50, 50}},
    {"nested half stretch",
     true,
     {0, 0},
     {.5f, 1},
     {0, .5f},
     {0, 0},
     {10, 0},
     {1, 1},
     0,
     {110, 100, 200, 400}},
};

class RectTransformTest : public uitest::UiFixture {};

TEST_F(RectTransformTest, LayoutTable) {
    auto* root = canvas();
    auto* panel = element(root, "Panel", {400, 400});
    auto* prt = panel->getComponent<engine::RectTransform>();
    // Anchor and pivot are both the top-left corner, so (100, -100) puts that corner at canvas
    // pixel (100, 100), as the nested rows expect.
    prt->setAnchors({0, 1}, {0, 1});
    prt->pivot = {0, 1};
    prt->setAnchoredPosition({100, -100});
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto* o = world().createObject(c.name, c.nested ? panel : root);
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->setAnchoredPosition(c.anchoredPosition);
        // Scale and rotation belong to the Transform, yet they must show in the canvas bounds.
        o->transform().setLocalScale(c.scale);
        o->transform().setLocalRotation(c.rotation);
        // Read without a step(), so the bounds must be worked out on demand. They are the upright
        // box around the element, even when it is turned.
        const engine::UiRect b = rt->canvasBounds();
        EXPECT_NEAR(b.x, c.expected.x, 0.01f);
        EXPECT_NEAR(b.y, c.expected.y, 0.01f);
        EXPECT_NEAR(b.width, c.expected.w, 0.01f);
        EXPECT_NEAR(b.height, c.expected.h, 0.01f);
        // anchoredPosition reads back as set, whatever the anchors did to localPosition.
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, StretchInsetsEveryEdgeAndTheOffsetsReadTheInsetsBack) {
    auto* o = element(canvas(), "Bar", {0, 0});
    auto* rt = o->getComponent<engine::RectTransform>();
    // The arguments are the left, bottom, right and top insets.
    rt->stretchToParent(10, 20, 30, 40);
    const engine::UiRect b = rt->canvasBounds();
    EXPECT_NEAR(b.x, 10, 1e-3f);
    EXPECT_NEAR(b.y, 40, 1e-3f);  // the top inset, y down
    EXPECT_NEAR(b.width, 1080 - 40, 1e-3f);
    EXPECT_NEAR(b.height, 1920 - 60, 1e-3f);
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(rt->offsetMin().y, 20, 1e-3f);
    // Offsets run from the anchored corner with y up, so insets from the right and top edges come
    // back negative.
    EXPECT_NEAR(rt->offsetMax().x, -30, 1e-3f);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-3f);
}

TEST_F(RectTransformTest, ChildStaysAnchoredWhenItsParentResizes) {
    auto* panel = element(canvas(), "Panel", {400, 200});
    auto* badge = element(panel, "Badge", {40, 40});
    auto* brt = badge->getComponent<engine::RectTransform>();
    // Both anchors are at the panel's top-right corner, so the badge keeps its distance from that
    // corner, not from the centre.
    brt->setAnchors({1, 1}, {1, 1});
    brt->setAnchoredPosition({-20, -20});
    step();
    const Vec2 before = brt->canvasCenter();
    EXPECT_NEAR(before.x, 540 + 200 - 20, 1e-3f);
    panel->getComponent<engine::RectTransform>()->sizeDelta = {600, 200};
    // The panel grows about its centre, so its right edge moves from 540 + 200 to 540 + 300, and
    // the badge follows before any layout pass.
    EXPECT_NEAR(brt->canvasCenter().x, 540 + 300 - 20, 1e-3f);
    step();  // the layout pass writes it into the Transform too
    EXPECT_NEAR(badge->transform().localPosition().x, 300 - 20, 1e-3f);
    EXPECT_NEAR(brt->anchoredPosition().x, -20, 1e-3f);
}

TEST_F(RectTransformTest, TransformMovesMoveTheElementAndUpdateAnchoredPosition) {
    auto* o = element(canvas(), "Card", {100, 100});
    auto* rt = o->getComponent<engine::RectTransform>();
    rt->setAnchors({0, 0}, {0, 0});
    rt->setAnchoredPosition({200, 300});
    // Lays the card out first, so that the slide starts from a local position matching the
    // anchored one.
    step();
    // A slide as the page code does it: local position += 500 up.
    o->transform().setLocalPosition(o->transform().localPosition() + Vec2{0, 500});
    EXPECT_NEAR(rt->anchoredPosition().y, 800, 1e-3f);
    EXPECT_NEAR(rt->canvasCenter().y, 1920 - 800, 1e-3f);
    // A layout pass must keep the moved position; writing the old offset back would snap the card
    // to 300.
    step();
    EXPECT_NEAR(rt->anchoredPosition().y, 800, 1e-3f);
    EXPECT_NEAR(rt->canvasCenter().y, 1920 - 800, 1e-3f);
}

TEST_F(RectTransformTest, WorldPositionsAreCanvasPixelsYUpAcrossParents) {
    // A coin under one panel flies to a wallet under another by world position.
    auto* root = canvas();
    auto* left = element(root, "Left", {300, 300}, {-300, 0});
    auto* right = element(root, "Right", {300, 300}, {300, 500});
    auto* coin = element(left, "Coin", {50, 50}, {10, 20});
    auto* wallet = element(right, "Wallet", {80, 80}, {-40, 60});
    // World positions come from the Transforms, which need a layout pass before they are read.
    step();
    const Vec2 w = wallet->transform().position();
    const Vec2 pivot = wallet->getComponent<engine::RectTransform>()->canvasPivot();
    EXPECT_NEAR(w.x, pivot.x, 1e-3f);
    EXPECT_NEAR(w.y, 1920 - pivot.y, 1e-3f);
    // The parents are in different places, so copying the local position would miss. The world
    // position has to be converted through the coin's own parent.
    coin->transform().setPosition(w);
    const Vec2 landed = coin->getComponent<engine::RectTransform>()->canvasCenter();
    EXPECT_NEAR(landed.x, pivot.x, 1e-2f);
    EXPECT_NEAR(landed.y, pivot.y, 1e-2f);
}

TEST_F(RectTransformTest, HiddenPagesAreLaidOutBeforeTheyAreShown) {
    // Page code reads an element's local position the moment the page is shown, to slide it in.
    auto* page = element(canvas(), "Page", {0, 0});
    page->getComponent<engine::RectTransform>()->stretchToParent();
    page->setActive(false);
    auto* title = element(page, "Title", {600, 120});
    auto* rt = title->getComponent<engine::RectTransform>();
    rt->setAnchors({0.5f, 1}, {0.5f, 1});
    title->transform().setLocalPosition({});  // as a freshly made object has it
    rt->setAnchoredPosition({0, -100});
    // Shrinks the page about its centre, taking 100 pixels off both its top and its bottom.
    page->getComponent<engine::RectTransform>()->sizeDelta = {0, -200};  // page resized while hidden
    step();
    // The page is now 1720 high, so its top is 860 above its centre, and the title is 100 below
    // that, at 760.
    EXPECT_NEAR(title->transform().localPosition().y, (1920 - 200) / 2.0f - 100, 1e-3f);
    page->setActive(true);
    // There is no step() after showing the page: its top edge is at 100 and the title is 100
    // lower.
    EXPECT_NEAR(rt->canvasCenter().y, 100 + 100, 1e-3f);
}

TEST_F(RectTransformTest, HitTestFollowsRotationAndScale) {
    auto* o = element(canvas(), "Bar", {400, 40});
    auto* rt = o->getComponent<engine::RectTransform>();
    // The bar spans x 340 to 740, so 190 right of centre is inside. After a quarter turn it
    // reaches only 20 to each side, but 200 up and down.
    EXPECT_TRUE(rt->containsCanvasPoint({540 + 190, 960}));
    o->transform().setLocalRotation(90);
    EXPECT_FALSE(rt->containsCanvasPoint({540 + 190, 960}));
    EXPECT_TRUE(rt->containsCanvasPoint({540, 960 - 190}));
    o->transform().setLocalScale({0, 0});
    // Zero scale leaves no area to hit and cannot be inverted, so even the centre point must miss.
    EXPECT_FALSE(rt->containsCanvasPoint({540, 960}));
}

TEST_F(RectTransformTest, SetCanvasPositionPlacesThePivot) {
    auto* panel = element(canvas(), "Panel", {500, 500}, {100, 100});
    panel->transform().setLocalScale({2, 2});
    auto* key = element(panel, "Key", {20, 20});
    auto* rt = key->getComponent<engine::RectTransform>();
    // The parent is both off centre and scaled by 2, so the setter has to undo both to put the
    // pivot on this pixel.
    rt->setCanvasPosition({300, 400});
    EXPECT_NEAR(rt->canvasPivot().x, 300, 1e-2f);
    EXPECT_NEAR(rt->canvasPivot().y, 400, 1e-2f);
}

}  // namespace
