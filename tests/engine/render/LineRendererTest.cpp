/*
 * Checks drawn lines by reading pixels back from a rendered frame. Each test puts a line on an
 * object, sets its points and look, calls frame() and then probes places on the line and just off
 * it. Changes made to the line afterwards are probed after another frame(). Positions are given in
 * world units, or in canvas pixels where the look is measured, at 96 pixels to a unit.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace {

using engine::Color;
using engine::Vec2;
using render_test::near;
using render_test::RenderFixture;

class LineRendererTest : public RenderFixture {};

TEST_F(LineRendererTest, DrawsThroughItsPointsAndNowhereElse) {
    auto* line = objectAt("Pipe", {0, 0})->addComponent<engine::LineRenderer>();
    line->setColor(Color{1, 0.5f, 0});
    // Half of this, 0.15, lies on either side of the centre line. The probe at (-1.5, -0.1) is 0.4
    // above the left slope, which is about 0.21 measured across it, so it must stay black.
    line->width = 0.3f;
    line->setPositions({{-3, -3}, {0, 2}, {3, -3}});  // a peak
    frame();
    for (Vec2 p : {Vec2{-3, -3}, Vec2{-1.5f, -0.5f}, Vec2{0, 2}, Vec2{1.5f, -0.5f}, Vec2{3, -3}})
        EXPECT_TRUE(near(pixelAtWorld(p), 255, 128, 0)) << p.x << "," << p.y;
    // Off the line: inside the peak, beyond its width, and past the ends.
    for (Vec2 p : {Vec2{0, -1}, Vec2{-1.5f, -0.1f}, Vec2{0, 2.3f}, Vec2{-3.4f, -3.4f}})
        EXPECT_TRUE(near(pixelAtWorld(p), 0, 0, 0)) << p.x << "," << p.y;

    // The points are live: the dragged pipe moves its end every frame.
    line->setPosition(2, {3, 4});
    frame();
    EXPECT_TRUE(near(pixelAtWorld({1.5f, 3}), 255, 128, 0));
    // The midpoint of the old last segment: it must be empty now that the end has moved from (3,
    // -3) to (3, 4).
    EXPECT_TRUE(near(pixelAtWorld({1.5f, -0.5f}), 0, 0, 0));
    // Cuts off the third point, so the segment from (0, 2) to (3, 4) goes and the left slope
    // remains.
    line->setPositionCount(2);
    frame();
    EXPECT_TRUE(near(pixelAtWorld({1.5f, 3}), 0, 0, 0));
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    auto* o = objectAt("Arm", {2, 1});
    auto* line = o->addComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->setPositions({{0, 0}, {2, 0}});
    line->width = 0.2f;
    // Local (2, 0) turns to (0, 2) and lands at world (2, 3), so (2, 2.5) is on the arm. (3, 1)
    // would be on it if the rotation were ignored.
    o->transform().setRotation(90);  // the arm points up
    frame();
    EXPECT_TRUE(near(pixelAtWorld({2, 2.5f}), 255, 255, 255));
    EXPECT_TRUE(near(pixelAtWorld({3, 1}), 0, 0, 0));
}

TEST_F(LineRendererTest, TheLookKeepsItsWidthLightsTheUpperSideAndCollarsTheLastPoint) {
    auto* line = objectAt("Hose", {0, 0})->addComponent<engine::LineRenderer>();
    line->setColor(Color{0, 0, 1});
    line->width = 0.5f;  // 48 canvas pixels: y 936..984 round the canvas centre line 960
    line->roundCaps = false;
    line->setPositions({{-3, 0}, {3, 0}});  // canvas x 252..828
    line->outlineColor = Color{1, 0, 0};
    // Taken from inside the width: red fills y 936..942 and 978..984, and 930 stays black.
    line->outlineWidth = 6;
    line->highlightColor = Color{0, 1, 0};
    line->highlightWidth = 6;
    line->rimColor = Color{1, 1, 0};
    line->rimWidth = 1;      // 96 pixels across
    // The collar spans x 780..828 and y 912..1008. Its probes at y 925 and 914 lie above the
    // hose's own edge at 936, so the hose cannot colour them.
    line->rimLength = 0.5f;  // 48 pixels in from the last point
    frame();
    struct Probe {
        Vec2 canvas;
        int r, g, b;
        const char* what;
    } probes[] = {
        {{500, 938}, 255, 0, 0, "outline at the upper edge"},
        {{500, 982}, 255, 0, 0, "outline at the lower edge"},
        {{500, 930}, 0, 0, 0, "nothing beyond the width"},
        {{500, 953}, 0, 255, 0, "the stripe on the side facing up"},
        {{500, 972}, 0, 0, 255, "the body below it"},
        {{805, 925}, 255, 255, 0, "the collar round the last point"},
        {{805, 914}, 255, 0, 0, "the collar's outline"},
        {{275, 925}, 0, 0, 0, "no collar at the first point"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(pixel(p.canvas), p.r, p.g, p.b))
            << p.what << " at " << p.canvas.x << ", " << p.canvas.y;
}

}  // namespace
