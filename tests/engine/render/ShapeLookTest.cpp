#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/ShapeRenderer.h"

namespace {

using engine::Color;
using engine::ShapeRenderer;
using engine::Vec2;
using render_test::near;
using render_test::RenderFixture;
using render_test::Rgba;

// Pure colours so a pixel tells which part of the look drew it. The camera sits at the origin:
// 96 canvas pixels per unit, the canvas centre (540, 960).
const Color kFill{0, 0, 1}, kOutline{1, 0, 0}, kLight{0, 1, 0};
enum Part { Fill, Outline, Light, Empty };

bool is(Rgba p, Part part) {
    switch (part) {
        case Fill:
            return near(p, 0, 0, 255);
        case Outline:
            return near(p, 255, 0, 0);
        case Light:
            return near(p, 0, 255, 0);
        case Empty:
            return near(p, 0, 0, 0);
    }
    return false;
}
const char* name(Part part) {
    static const char* names[] = {"fill", "outline", "highlight", "background"};
    return names[part];
}

class ShapeLookTest : public RenderFixture {
  protected:
    ShapeRenderer* drawn(ShapeRenderer* s, float outline, float light, float corner = 0) {
        s->outlineColor = kOutline;
        s->outlineWidth = outline;
        s->highlightColor = kLight;
        s->highlightWidth = light;
        s->cornerRadius = corner;
        return s;
    }
    struct Probe {
        Vec2 canvas;
        Part part;
    };
    void expectParts(std::initializer_list<Probe> probes, const std::string& what) {
        for (const Probe& p : probes)
            EXPECT_TRUE(is(pixel(p.canvas), p.part))
                << what << ": at (" << p.canvas.x << ", " << p.canvas.y << ") expected " << name(p.part);
    }
};

// A 4 x 2 box covers canvas x 348..732, y 864..1056 unturned.
TEST_F(ShapeLookTest, BoxOutlineStaysInsideAndTheEdgesFacingUpAndLeftAreLit) {
    struct Case {
        float degrees;
        float outline, light, corner;
        std::initializer_list<Probe> probes;
    } cases[] = {
        // No look: a flat fill right to its edge, as before the look existed.
        {0, 0, 0, 0, {{{349, 865}, Fill}, {{540, 960}, Fill}, {{346, 960}, Empty}}},
        // Outline only: inside the edge, the box no bigger.
        {0,
         8,
         0,
         0,
         {{{351, 960}, Outline}, {{540, 1053}, Outline}, {{540, 960}, Fill}, {{345, 960}, Empty}}},
        // Highlight bands under the top and along the left edge; bottom and right stay plain.
        {0,
         8,
         10,
         0,
         {{{540, 880}, Light},
          {{364, 960}, Light},
          {{540, 1040}, Fill},
          {{718, 960}, Fill},
          {{540, 866}, Outline}}},
        // Turned half round: still the edges that face up and left on screen.
        {180, 8, 10, 0, {{{540, 880}, Light}, {{364, 960}, Light}, {{540, 1040}, Fill}, {{718, 960}, Fill}}},
        // A quarter turn: 2 wide, 4 high on screen (x 444..636, y 768..1152).
        {90, 8, 10, 0, {{{540, 784}, Light}, {{460, 960}, Light}, {{540, 1136}, Fill}, {{622, 960}, Fill}}},
        // Round corners cut the corner pixel away; the middle of an edge keeps its outline.
        {0, 8, 0, 40, {{{350, 866}, Empty}, {{351, 960}, Outline}, {{540, 960}, Fill}}},
    };
    auto* box = drawn(ShapeRenderer::box(*objectAt("Box", {0, 0}), {4, 2}, kFill), 0, 0);
    for (const Case& c : cases) {
        box->gameObject().transform().setRotation(c.degrees);
        drawn(box, c.outline, c.light, c.corner);
        frame();
        expectParts(c.probes, "box turned " + std::to_string(int(c.degrees)) + " outline " +
                                  std::to_string(int(c.outline)) + " light " + std::to_string(int(c.light)) +
                                  " corner " + std::to_string(int(c.corner)));
    }
}

TEST_F(ShapeLookTest, ATranslucentSquareBoxShowsItsOutlineOnlyAtTheEdge) {
    // Half-clear blue over the black background with a red outline: the middle must be blue alone,
    // not blue over red.
    drawn(ShapeRenderer::box(*objectAt("Glassy", {0, 0}), {4, 2}, kFill.withAlpha(0.5f)), 8, 0);
    frame();
    Rgba middle = pixel({540, 960}), edge = pixel({351, 960});
    EXPECT_LE(middle.r, 8) << "the outline shows through the fill";
    EXPECT_NEAR(middle.b, 128, 12);
    EXPECT_TRUE(is(edge, Outline));
}

TEST_F(ShapeLookTest, CircleGetsARingAndAGlossSpotTowardTheLight) {
    // Radius 1: 96 pixels round the canvas centre.
    drawn(ShapeRenderer::circle(*objectAt("Ball", {0, 0}), 1, kFill), 8, 20);
    frame();
    expectParts({{{540 + 92, 960}, Outline},
                 {{540, 960 + 92}, Outline},
                 {{540, 960 + 40}, Fill},
                 {{540 - 24, 960 - 32}, Light},
                 {{540 + 24, 960 + 32}, Fill},
                 {{540 + 100, 960}, Empty}},
                "circle");
}

TEST_F(ShapeLookTest, PolygonOutlineFollowsItsEdgesAndOnlyLitEdgesGetTheBandWhateverTheWinding) {
    // An L (concave): the highlight must find the edges that face up and left from the winding.
    std::vector<Vec2> ell{{-2, -1}, {2, -1}, {2, 0}, {0, 0}, {0, 1}, {-2, 1}};
    for (bool reversed : {false, true}) {
        std::vector<Vec2> points = ell;
        if (reversed) std::reverse(points.begin(), points.end());
        auto* o = objectAt(reversed ? "Reversed" : "Ell", {0, 0});
        auto* shape = drawn(ShapeRenderer::polygon(*o, points, kFill), 8, 10);
        frame();
        // Top of the upright arm at y 864, the step's top at y 960, the left edge at x 348.
        expectParts({{{348, 1000}, Outline},
                     {{440, 876}, Light},
                     {{640, 972}, Light},
                     {{364, 1010}, Light},
                     {{440, 1040}, Fill},
                     {{540, 1000}, Fill},
                     {{600, 900}, Empty}},
                    reversed ? "clockwise" : "counter-clockwise");
        shape->setEnabled(false);
    }
}

}  // namespace
