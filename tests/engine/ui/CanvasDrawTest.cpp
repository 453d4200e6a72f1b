/*
 * Draws the UI into a headless display and reads single pixels back to check what covers what,
 * what is skipped and how images are coloured and fitted. The tests build boxes around the screen
 * centre, (540, 960), change a property and sample points chosen to fall in known boxes. If the
 * display did not come up, they take the skip path before drawing.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "support/SkipOutsideCi.h"

namespace {

using engine::Color;
using engine::Vec2;

class CanvasDrawTest : public uitest::UiFixture {
  protected:
    engine::Image* box(engine::GameObject* parent, const std::string& name, Vec2 size, Color c,
                       Vec2 pos = {}) {
        auto* img = element(parent, name, size, pos)->addComponent<engine::Image>();
        img->setColor(c);
        return img;
    }
    // The colour at a canvas pixel after drawing the UI over black.
    std::array<int, 3> at(int x, int y) {
        // Clears and redraws on each call, so a change made just before shows without a step.
        display.clear();
        ui().draw(display.context());
        auto px = display.read(x, y, 1, 1);
        return {px[0], px[1], px[2]};
    }
    uitest::HeadlessDisplay display;
};

constexpr std::array<int, 3> kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

TEST_F(CanvasDrawTest, HierarchyOrderInsideACanvasAndSortingOrderBetween) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    auto* hud = canvas("Hud");
    // Panel covers x 340..740, Child 490..590 and Later 640..740, so the samples at 540, 690 and
    // 400 show Child, Later and bare Panel.
    auto* panel = box(hud, "Panel", {400, 400}, {1, 0, 0, 1});
    box(&panel->gameObject(), "Child", {100, 100}, {0, 1, 0, 1});  // children over their parent
    box(hud, "Later", {100, 100}, {0, 0, 1, 1}, {150, 0});         // later siblings over earlier ones
    EXPECT_EQ(at(540, 960), kGreen);
    EXPECT_EQ(at(690, 960), kBlue);
    EXPECT_EQ(at(400, 960), kRed);

    auto* popup = canvas("Popup", -1);  // made later, sorted lower: under the HUD
    box(popup, "Sheet", {1080, 1920}, {1, 1, 1, 1});
    EXPECT_EQ(at(540, 960), kGreen);
    EXPECT_EQ(at(50, 50), (std::array<int, 3>{255, 255, 255}));
    popup->getComponent<engine::Canvas>()->sortingOrder = 1;
    EXPECT_EQ(at(540, 960), (std::array<int, 3>{255, 255, 255}));
    popup->getComponent<engine::Canvas>()->setEnabled(false);
    EXPECT_EQ(at(540, 960), kGreen);
    EXPECT_EQ(at(50, 50), kBlack);
}

TEST_F(CanvasDrawTest, HiddenObjectsAndNestedCanvasesAreSkipped) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    auto* hud = canvas("Hud");
    auto* panel = box(hud, "Panel", {400, 400}, {1, 0, 0, 1});
    auto* inner = element(&panel->gameObject(), "Inner", {200, 200});
    inner->addComponent<engine::Canvas>();
    box(inner, "Tile", {100, 100}, {0, 1, 0, 1});
    EXPECT_EQ(at(540, 960), kGreen) << "a nested canvas is laid out and drawn inside its parent";
    inner->getComponent<engine::Canvas>()->setEnabled(false);
    EXPECT_EQ(at(540, 960), kRed);
    // The sample at x 400 is inside Panel but left of Inner, which starts at 440, so the nested
    // tile cannot affect it.
    panel->setEnabled(false);
    EXPECT_EQ(at(400, 960), kBlack) << "a disabled image draws nothing";
    panel->setEnabled(true);
    panel->gameObject().setActive(false);
    EXPECT_EQ(at(400, 960), kBlack);
}

TEST_F(CanvasDrawTest, SpritesAreTintedAndCanKeepTheirProportions) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    // Half alpha over black gives 255 x 0.5 = 127.5, hence 128 with some tolerance.
    auto* img = box(canvas(), "Banner", {400, 400}, {1, 1, 1, 0.5f});
    img->sprite = std::string(PINFISH_TEST_DATA) + "/ui/wide.svg";  // a red 2:1 rectangle
    auto c = at(540, 960);
    EXPECT_NEAR(c[0], 128, 3);
    EXPECT_EQ(c[1], 0);
    EXPECT_NEAR(at(540, 770)[0], 128, 3) << "stretched over the whole square";
    // Keeping 2:1 inside the 400 square leaves a band at y 860..1060, so 770 falls outside it and
    // 865 just inside.
    img->preserveAspect = true;
    EXPECT_NEAR(at(540, 960)[0], 128, 3);
    EXPECT_EQ(at(540, 770), kBlack) << "fitted: a 400 x 200 band in the middle";
    EXPECT_NEAR(at(540, 865)[0], 128, 3);
}

}  // namespace
