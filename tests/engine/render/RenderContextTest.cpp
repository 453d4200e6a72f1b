/*
 * Draws straight through the render context, or through shapes on objects, and reads single pixels
 * or the whole output back. The tests cover polygon filling, the clip stack, drawing into a
 * texture, the placing of textures and shapes, and the two ways of blending large fills. Clips and
 * targets are stacks on the shared context, so what a test pushes affects its later drawing until
 * it is popped or reset. Canvas y runs downwards, world y upwards.
 */
#include "engine/render/RenderContext.h"

#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::ShapeRenderer;
using engine::Vec2;
using render_test::near;
using render_test::RenderFixture;

class RenderContextTest : public RenderFixture {
  protected:
    engine::RenderContext& ctx() { return render_->context(); }
};

TEST_F(RenderContextTest, ConcavePolygonLeavesItsNotchEmpty) {
    // A "U": the notch between the arms must stay clear, whichever way the outline turns.
    std::vector<Vec2> u = {{100, 100}, {400, 100}, {400, 400}, {300, 400},
                           {300, 200}, {200, 200}, {200, 400}, {100, 400}};
    for (bool reversed : {false, true}) {
        std::vector<Vec2> p = u;
        if (reversed) std::reverse(p.begin(), p.end());
        ctx().clear(Color::black());
        ctx().fillPolygon(p, Color{1, 1, 1});
        // The notch spans x 200..300 below y 200. A plain triangle fan from the first corner would
        // cover this pixel, so the fill has to handle the concave outline properly.
        EXPECT_TRUE(near(pixel({250, 300}), 0, 0, 0)) << "notch, reversed=" << reversed;
        EXPECT_TRUE(near(pixel({150, 350}), 255, 255, 255)) << "left arm";
        EXPECT_TRUE(near(pixel({350, 350}), 255, 255, 255)) << "right arm";
        EXPECT_TRUE(near(pixel({250, 150}), 255, 255, 255)) << "bridge";
    }
}

TEST_F(RenderContextTest, ClipsNestAndIntersect) {
    ctx().clear(Color::black());
    ctx().pushClip({0, 0, 200, 200});
    ctx().pushClip({100, 100, 300, 300});  // in force: 100..200
    // The fill covers the whole canvas, so the clip alone decides what turns red. (250, 250) lies
    // in the inner clip but not the outer, (50, 50) the other way round; both must stay black.
    ctx().fillRect({0, 0, 1080, 1920}, Color{1, 0, 0});
    EXPECT_TRUE(near(pixel({150, 150}), 255, 0, 0));
    EXPECT_TRUE(near(pixel({250, 250}), 0, 0, 0));
    EXPECT_TRUE(near(pixel({50, 50}), 0, 0, 0));
    ctx().popClip();
    ctx().fillRect({0, 0, 1080, 1920}, Color{0, 1, 0});
    // Popping brings back the outer clip, 0..200, and not an unclipped canvas: (50, 50) is painted
    // now, (250, 250) still is not.
    EXPECT_TRUE(near(pixel({50, 50}), 0, 255, 0));
    EXPECT_TRUE(near(pixel({250, 250}), 0, 0, 0));
    // Disjoint clips draw nothing at all.
    ctx().pushClip({500, 500, 10, 10});
    // The intersection with 0..200 is empty. It must block the fill and not be taken for having no
    // clip at all, so the green from before stays.
    ctx().fillRect({0, 0, 1080, 1920}, Color{0, 0, 1});
    EXPECT_TRUE(near(pixel({50, 50}), 0, 255, 0));
    ctx().popClip();
    ctx().popClip();
    ctx().fillRect({0, 0, 1080, 1920}, Color{1, 1, 1});
    EXPECT_TRUE(near(pixel({900, 1800}), 255, 255, 255));
}

TEST_F(RenderContextTest, TargetCollectsDrawingThenDrawsAsATexture) {
    auto target = engine::Texture::create(display_.renderer(), 64, 32, engine::Texture::Access::Target);
    ASSERT_TRUE(target);
    ctx().clear(Color::black());
    ctx().pushClip({0, 0, 10, 10});  // belongs to the canvas, not to the target
    ASSERT_TRUE(ctx().pushTarget(*target));
    EXPECT_EQ(ctx().targetWidth(), 64);
    ctx().clear(Color::clear());
    // x 32..64 lies outside the canvas clip of 10 by 10. Were that clip still in force inside the
    // target, the blue half would be missing below.
    ctx().fillRect({32, 0, 32, 32}, Color{0, 0, 1});  // right half blue
    ctx().popTarget();
    EXPECT_EQ(ctx().targetWidth(), 1080);
    // Lifts the 10 by 10 clip, which would otherwise cut away the texture drawn at (200, 200).
    ctx().setClip(nullptr);
    // The canvas was not touched by drawing into the target.
    EXPECT_TRUE(near(pixel({40, 10}), 0, 0, 0));
    // Scaled up ten times: the blue half covers x 520..840 and the clear half x 200..520.
    ctx().drawTexture(target.get(), {200, 200, 640, 320});
    EXPECT_TRUE(near(pixel({700, 350}), 0, 0, 255));
    EXPECT_TRUE(near(pixel({300, 350}), 0, 0, 0));  // the clear half is transparent
}

TEST_F(RenderContextTest, TextureTintRotationAndFlip) {
    auto target = engine::Texture::create(display_.renderer(), 2, 1, engine::Texture::Access::Target);
    ASSERT_TRUE(target);
    ASSERT_TRUE(ctx().pushTarget(*target));
    ctx().clear(Color::white());
    ctx().fillRect({1, 0, 1, 1}, Color{0, 0, 0});  // left white, right black
    ctx().popTarget();
    struct Case {
        float rotation;
        bool flipX;
        // Centres of the two texels, each 200 pixels long on screen. The rectangle turns about its
        // own centre, (550, 500), so at 90 degrees they sit 100 pixels above and below it.
        Vec2 whiteAt, blackAt;
    } cases[] = {
        {0, false, {450, 500}, {650, 500}},
        {0, true, {650, 500}, {450, 500}},
        {90, false, {550, 600}, {550, 400}},  // counter-clockwise: the left end goes down
        {-90, false, {550, 400}, {550, 600}},
    };
    for (const Case& c : cases) {
        // Blue matches neither expected colour, so a texture drawn in the wrong place cannot pass
        // as its black half.
        ctx().clear(Color{0, 0, 1});
        engine::RenderContext::TextureDraw how;
        how.rotation = c.rotation;
        how.flipX = c.flipX;
        // The tint multiplies: white becomes (255, 128, 255), black stays black.
        how.tint = Color{1, 0.5f, 1};
        ctx().drawTexture(target.get(), {350, 450, 400, 100}, how);
        EXPECT_TRUE(near(pixel(c.whiteAt), 255, 128, 255))
            << "rotation " << c.rotation << " flip " << c.flipX;
        EXPECT_TRUE(near(pixel(c.blackAt), 0, 0, 0)) << "rotation " << c.rotation << " flip " << c.flipX;
    }
}

TEST_F(RenderContextTest, ShapesFollowTheirTransform) {
    auto* o = objectAt("Box", {0, 0});
    ShapeRenderer* box = ShapeRenderer::box(*o, {4, 1}, Color{1, 1, 0});
    (void)box;
    o->transform().setRotation(90);  // now 1 wide, 4 high
    frame();
    // The turned box reaches 2 up and 0.5 sideways, so 1.8 is inside one way and outside the
    // other.
    EXPECT_TRUE(near(pixelAtWorld({0, 1.8f}), 255, 255, 0));
    EXPECT_TRUE(near(pixelAtWorld({1.8f, 0}), 0, 0, 0));
    o->transform().setRotation(0);
    o->transform().setLocalScale({0.5f, 1});  // 2 wide
    frame();
    EXPECT_TRUE(near(pixelAtWorld({0.9f, 0}), 255, 255, 0));
    EXPECT_TRUE(near(pixelAtWorld({1.2f, 0}), 0, 0, 0));

    auto* c = objectAt("Circle", {3, 5});
    ShapeRenderer::circle(*c, 1, Color{0, 1, 1});
    frame();
    EXPECT_TRUE(near(pixelAtWorld({3.9f, 5}), 0, 255, 255));
    // 0.75 both ways from the centre is about 1.06 away, just past the radius of 1.
    EXPECT_TRUE(near(pixelAtWorld({3.75f, 5.75f}), 0, 0, 0));  // outside the circle, inside its box
}

// Large translucent fills are blended into the frame directly with the software renderer; the
// picture must be the renderer's own, clips and what was queued before included.
TEST_F(RenderContextTest, ALargeTranslucentFillBlendsAsTheRendererWould) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display_.renderer(), &w, &h);
    auto draw = [&](bool direct) {
        // Both passes draw the same scene, and this switch is the one difference between them.
        ctx().blendLargeFillsDirectly = direct;
        ctx().clear(Color{0.1f, 0.2f, 0.3f});
        ctx().fillRect({100, 100, 500, 900}, Color{1, 0.5f, 0});  // queued before
        ctx().fillConvexPolygon(std::vector<Vec2>{{50, 1200}, {900, 1000}, {700, 1700}}, Color{0, 1, 0.4f});
        ctx().fillRect({0, 0, 1080, 1920}, Color{0.04f, 0.1f, 0.2f, 0.78f});  // a dimmed page
        ctx().pushClip({300, 300, 400, 400});
        ctx().fillRect({200, 200, 800, 800}, Color{1, 1, 1, 0.5f});  // clipped
        ctx().popClip();
        // Runs 50 pixels past the left edge and 180 past the bottom, so the direct blend has to
        // cut it to the frame.
        ctx().fillRect({-50, 1500, 400, 600}, Color{1, 0, 1, 0.3f});  // off the edges
        std::vector<std::uint8_t> bytes(std::size_t(w) * std::size_t(h) * 4);
        SDL_RenderReadPixels(display_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), w * 4);
        return bytes;
    };
    // The direct pass comes second, so the pixel checks at the end read its picture.
    const auto byRenderer = draw(false), direct = draw(true);
    int worst = 0;
    // Every fourth byte is alpha and is left out; the comparison is of the visible colours.
    for (std::size_t i = 0; i < direct.size(); ++i)
        if (i % 4 != 3) worst = std::max(worst, std::abs(int(direct[i]) - int(byRenderer[i])));
    EXPECT_LE(worst, 2) << "rounding only";
    // The page leaves 0.22 of the orange and adds 0.78 of its own colour: red 255 * 0.22 + 10 *
    // 0.78 is about 64, giving (64, 48, 40). Half white over that gives (160, 152, 148).
    EXPECT_TRUE(near(pixel({500, 500}), 160, 152, 148, 6)) << "clipped white over the dimmed orange";
    EXPECT_TRUE(near(pixel({250, 250}), 64, 48, 40, 6)) << "outside the clip, only dimmed";
}

}  // namespace
