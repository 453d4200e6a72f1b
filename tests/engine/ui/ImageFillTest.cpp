/*
 * Checks filled-image geometry twice: first as bare triangle lists in a unit square, then as
 * pixels drawn headless on a 1080 x 1920 canvas. The geometry tests pass settings to the builder
 * and judge the triangles by area, centroid or bounds. Expected radial shares come from point
 * sampling, which shares no code with the triangulation, and the drawing tests use the same
 * sampler. The drawing tests set fields on an image, draw, and then count lit pixels in boxes of
 * that frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/ImageFill.h"
#include "support/SkipOutsideCi.h"

namespace {

using engine::FillMethod;
using engine::FillSettings;
using engine::Vec2;

// Sums half the absolute cross product of each three points, so winding does not matter, while
// overlapping triangles count twice. Writing i + 2 < size() rather than i < size() - 2 keeps the
// unsigned arithmetic from wrapping on an empty list, which gives 0.
float area(const std::vector<Vec2>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        a += std::fabs(Vec2::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i])) * 0.5f;
    return a;
}

// Weights each triangle's centroid, the mean of its corners, by its area, so the way a shape is
// cut up does not move the result. Zero total area returns a default Vec2 instead of dividing by
// zero.
Vec2 centroid(const std::vector<Vec2>& tris) {
    Vec2 sum;
    float total = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        float a = std::fabs(Vec2::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i])) * 0.5f;
        sum += (tris[i] + tris[i + 1] + tris[i + 2]) * (a / 3);
        total += a;
    }
    return total > 0 ? sum / total : Vec2{};
}

// The share of the unit square a radial fill covers, found by sampling: a point is inside when the
// angle from the start direction to it, turning the fill's way (on screen), is below amount x 360.
float sampledRadialShare(int origin, bool clockwise, float amount) {
    // Start angles in degrees, with y up and 0 along +x: origin 0 is the bottom, 1 the right, 2
    // the top and 3 the left.
    const float start[4] = {-90, 0, 90, 180};
    const int n = 400;
    int inside = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Samples sit at cell centres, and n is even, so none falls on the middle of the
            // square, where there is no direction to measure.
            const float x = (float(i) + 0.5f) / float(n) - 0.5f, y = (float(j) + 0.5f) / float(n) - 0.5f;
            float a = std::atan2(y, x) * 180.0f / 3.14159265f - start[origin];
            // atan2 grows counter-clockwise, so a clockwise fill flips the sign. For origin 0, a
            // point straight left is at 180 + 90 = 270, flipped to -270 and wrapped to 90, so it
            // counts once amount is above 0.25.
            if (clockwise) a = -a;
            a = std::fmod(a, 360.0f);
            if (a < 0) a += 360;
            if (a < amount * 360.0f) ++inside;
        }
    return float(inside) / (n * n);
}

TEST(ImageFillTest, RadialCoversTheSweptAngle) {
    std::vector<Vec2> tris;
    for (float amount : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f})
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "amount " << amount << " origin " << origin << " cw " << clockwise);
                // The same vector goes into each call, so the areas match only if build replaces
                // the old triangles instead of appending.
                engine::ImageFill::build({FillMethod::Radial360, origin, amount, clockwise}, tris);
                EXPECT_NEAR(area(tris), sampledRadialShare(origin, clockwise, amount), 0.004f);
            }
    // Quarters and halves of any square are exact.
    engine::ImageFill::build({FillMethod::Radial360, 0, 0.25f, true}, tris);
    EXPECT_NEAR(area(tris), 0.25f, 1e-5f);
    engine::ImageFill::build({FillMethod::Radial360, 2, 0.5f, false}, tris);
    EXPECT_NEAR(area(tris), 0.5f, 1e-5f);
    engine::ImageFill::build({FillMethod::Radial360, 1, 1.0f, true}, tris);
    EXPECT_NEAR(area(tris), 1.0f, 1e-5f);
}

TEST(ImageFillTest, RadialQuarterLandsInTheQuadrantItsOriginAndTurnGive) {
    // Normalised space is y up. Clockwise on screen from the bottom goes to the left first.
    struct Case {
        int origin;
        bool clockwise;
        Vec2 quadrant;  // signs of the centroid relative to the centre
    } cases[] = {
        {0, true, {-1, -1}}, {0, false, {1, -1}}, {1, true, {1, -1}}, {1, false, {1, 1}},
        {2, true, {1, 1}},   {2, false, {-1, 1}}, {3, true, {-1, 1}}, {3, false, {-1, -1}},
    };
    std::vector<Vec2> tris;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " cw " << c.clockwise);
        engine::ImageFill::build({FillMethod::Radial360, c.origin, 0.25f, c.clockwise}, tris);
        const Vec2 m = centroid(tris) - Vec2{0.5f, 0.5f};
        // Multiplying by the expected sign makes the product positive on the right side. A quarter
        // square has its centroid 0.25 from the centre on both axes, well above 0.1.
        EXPECT_GT(m.x * c.quadrant.x, 0.1f);
        EXPECT_GT(m.y * c.quadrant.y, 0.1f);
    }
}

TEST(ImageFillTest, LinearFillsCutFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vec2 lo, hi;  // expected bounds of the filled part
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, {0, 0}, {0.3f, 1}},
        {FillMethod::Horizontal, 1, 0.3f, {0.7f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, 0.6f, {0, 0}, {1, 0.6f}},
        {FillMethod::Vertical, 1, 0.6f, {0, 0.4f}, {1, 1}},
        {FillMethod::Horizontal, 0, 1.7f, {0, 0}, {1, 1}},  // clamped
        {FillMethod::None, 0, 0.2f, {0, 0}, {1, 1}},        // no fill: amount ignored
    };
    std::vector<Vec2> tris;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        engine::ImageFill::build({c.method, c.origin, c.amount, true}, tris);
        ASSERT_FALSE(tris.empty());
        // Starts inside out, so the first point sets both corners.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vec2 p : tris) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        EXPECT_NEAR(lo.x, c.lo.x, 1e-5f);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-5f);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-5f);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-5f);
        // Bounds alone would miss a hole or an overlap between the triangles; the area catches
        // both.
        EXPECT_NEAR(area(tris), (c.hi.x - c.lo.x) * (c.hi.y - c.lo.y), 1e-5f);
    }
    // A zero amount must give no triangles at all, not flat ones.
    engine::ImageFill::build({FillMethod::Vertical, 0, 0, true}, tris);
    EXPECT_TRUE(tris.empty());
}

// Drawn headless: the lit pixels of a white filled image on black.
class ImageDrawTest : public uitest::UiFixture {
  protected:
    engine::Image* image(engine::Vec2 size) {
        auto* o = element(canvas(), "Fill", size);
        return o->addComponent<engine::Image>();
    }
    // Clears first so pixels from an earlier fill are not counted. The frame stays in the display,
    // so later litPixels calls examine the same draw.
    int litAfterDraw(const engine::Rect& r) {
        display.clear();
        ui().draw(display.context());
        return display.litPixels(int(r.x), int(r.y), int(r.w), int(r.h));
    }
    uitest::HeadlessDisplay display;
};

TEST_F(ImageDrawTest, RadialFillDrawsItsShareOfPixels) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    engine::Image* img = image({400, 400});
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;  // top
    const engine::Rect r{340, 760, 400, 400};
    const float total = 400.0f * 400.0f;
    for (float amount : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(amount);
        img->fillAmount = amount;
        // The turn direction is not set on the image, so this also pins clockwise as its default.
        EXPECT_NEAR(float(litAfterDraw(r)) / total, sampledRadialShare(2, true, amount), 0.01f);
    }
    // Clockwise from the top fills the top-right quarter of the screen first.
    img->fillAmount = 0.25f;
    display.clear();
    ui().draw(display.context());
    // The image is centred on (540, 960). Each box stays 20 pixels clear of the centre lines and
    // outer edges, so border pixels cannot upset the counts.
    EXPECT_GT(display.litPixels(560, 780, 160, 160), 160 * 160 * 95 / 100);
    EXPECT_EQ(display.litPixels(360, 780, 160, 160), 0);
    EXPECT_EQ(display.litPixels(560, 980, 160, 160), 0);
}

TEST_F(ImageDrawTest, LinearFillsDrawFromTheirEdge) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    engine::Image* img = image({500, 100});
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.3f;
    const engine::Rect r{290, 910, 500, 100};
    // 30 % of 500 columns is 150; the tolerance of 200 pixels is two columns.
    EXPECT_NEAR(litAfterDraw(r), 150 * 100, 200);
    EXPECT_GT(display.litPixels(290, 910, 140, 100), 140 * 100 - 10);  // left 28 %
    EXPECT_EQ(display.litPixels(460, 910, 330, 100), 0);               // right of 34 %

    img->fillMethod = FillMethod::Vertical;
    img->fillOrigin = 1;  // from the top
    img->fillAmount = 0.5f;
    // Half of 100 rows is 50, and 600 pixels is just over one row of slack.
    EXPECT_NEAR(litAfterDraw(r), 500 * 50, 600);
    EXPECT_GT(display.litPixels(290, 910, 500, 45), 500 * 45 - 10);
    EXPECT_EQ(display.litPixels(290, 965, 500, 45), 0);
}

TEST_F(ImageDrawTest, ColourAndButtonTintMultiply) {
    if (!display.ok()) SKIP_OUTSIDE_CI("no video driver");
    engine::Image* img = image({100, 100});
    img->setColor({1, 0.5f, 0, 1});
    img->setTint({0.5f, 1, 1, 1});
    display.clear();
    ui().draw(display.context());
    auto px = display.read(540, 960, 1, 1);
    // Colour times tint is (0.5, 0.5, 0), and half of 255 rounds to 128.
    EXPECT_NEAR(px[0], 128, 2);
    EXPECT_NEAR(px[1], 128, 2);
    EXPECT_NEAR(px[2], 0, 2);
}

}  // namespace
