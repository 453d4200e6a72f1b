// The drawing shortcuts the software renderer needs for speed must not change what is drawn:
// rectangles of geometry drawn as copies or fills, opaque images copied without blending, SVGs
// rasterised at the exact size first asked for.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Texture;
using engine::Vec2;
using engine::Vertex;
using render_test::near;
using render_test::RenderFixture;

// 100 x 50: red left half, blue right half; `alphaRight` is the right half's alpha.
std::unique_ptr<Texture> halves(SDL_Renderer* renderer, Uint8 alphaRight = 255) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Rect left{0, 0, 50, 50}, right{50, 0, 50, 50};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, alphaRight));
    auto t = Texture::fromSurface(renderer, s, "halves");
    SDL_FreeSurface(s);
    return t;
}

// Two triangles over the rectangle at `at` of `size`, turned by `degrees` about its centre.
std::vector<Vertex> quad(Vec2 at, Vec2 size, Color c, float degrees = 0, bool flipU = false) {
    const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    const Vec2 centre{at.x + size.x / 2, at.y + size.y / 2};
    auto corner = [&](float fx, float fy) {
        const float dx = (fx - 0.5f) * size.x, dy = (fy - 0.5f) * size.y;
        return Vertex{
            {centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs}, c, {flipU ? 1 - fx : fx, fy}};
    };
    const Vertex a = corner(0, 0), b = corner(1, 0), d = corner(1, 1), e = corner(0, 1);
    return {a, b, d, a, d, e};
}

class DrawShortcutTest : public RenderFixture {
  protected:
    engine::RenderContext& ctx() { return render_->context(); }
    void green() {
        ctx().clear(Color::black());
        ctx().fillRect({0, 0, 1080, 1920}, Color{0, 1, 0});
    }
};

TEST_F(DrawShortcutTest, GeometryRectanglesLookAsGeometryDoes) {
    auto texture = halves(display_.renderer());
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->opaque());
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        bool textured;
        Vec2 leftProbe, rightProbe;
        int leftRgb[3], rightRgb[3];
    };
    const Color white = Color::white(), half{1, 1, 1, 0.5f};
    const Case cases[] = {
        {"straight",
         quad({200, 200}, {400, 200}, white),
         true,
         {250, 300},
         {550, 300},
         {255, 0, 0},
         {0, 0, 255}},
        {"mirrored",
         quad({200, 200}, {400, 200}, white, 0, true),
         true,
         {250, 300},
         {550, 300},
         {0, 0, 255},
         {255, 0, 0}},
        {"translucent over green",
         quad({200, 200}, {400, 200}, half),
         true,
         {250, 300},
         {550, 300},
         {128, 128, 0},
         {0, 128, 128}},
        {"turned a half turn",
         quad({200, 200}, {400, 200}, white, 180),
         true,
         {250, 300},
         {550, 300},
         {0, 0, 255},
         {255, 0, 0}},
        {"untextured translucent",
         quad({200, 200}, {400, 200}, Color{1, 0, 0, 0.5f}),
         false,
         {250, 300},
         {550, 300},
         {128, 128, 0},
         {128, 128, 0}},
    };
    for (const Case& c : cases) {
        green();
        ctx().drawGeometry(c.vertices, {}, c.textured ? texture.get() : nullptr);
        EXPECT_TRUE(near(pixel(c.leftProbe), c.leftRgb[0], c.leftRgb[1], c.leftRgb[2])) << c.name;
        EXPECT_TRUE(near(pixel(c.rightProbe), c.rightRgb[0], c.rightRgb[1], c.rightRgb[2])) << c.name;
        EXPECT_TRUE(near(pixel({150, 300}), 0, 255, 0)) << c.name << ": nothing outside";
        EXPECT_TRUE(near(pixel({400, 420}), 0, 255, 0)) << c.name << ": nothing below";
    }
    // Indexed corners, one triangle left out: only its half is drawn.
    green();
    std::vector<Vertex> corners = quad({200, 200}, {400, 200}, white);
    const std::vector<Vertex> four{corners[0], corners[1], corners[2], corners[5]};
    const std::vector<int> oneTriangle{0, 1, 2, 0, 1, 2};
    ctx().drawGeometry(four, oneTriangle, texture.get());
    EXPECT_TRUE(near(pixel({550, 220}), 0, 0, 255));  // above the diagonal
    EXPECT_TRUE(near(pixel({250, 380}), 0, 255, 0));  // below it: the left-out triangle
}

TEST_F(DrawShortcutTest, SolidShapesFilledRowByRowCoverTheirInsideOnce) {
    // A translucent diamond and a concave "L": blended exactly once inside, nothing outside.
    const std::vector<Vec2> diamond{{300, 100}, {500, 300}, {300, 500}, {100, 300}};
    const std::vector<Vec2> ell{{600, 100}, {700, 100}, {700, 400}, {900, 400}, {900, 500}, {600, 500}};
    green();
    ctx().fillConvexPolygon(diamond, Color{1, 0, 0, 0.5f});
    ctx().fillPolygon(ell, Color{0, 0, 1});
    EXPECT_TRUE(near(pixel({300, 300}), 128, 128, 0, 3));
    EXPECT_TRUE(near(pixel({300, 480}), 128, 128, 0, 3));  // near the bottom tip
    EXPECT_TRUE(near(pixel({150, 150}), 0, 255, 0, 3));    // outside, by a corner
    EXPECT_TRUE(near(pixel({650, 300}), 0, 0, 255, 3));
    EXPECT_TRUE(near(pixel({850, 450}), 0, 0, 255, 3));
    EXPECT_TRUE(near(pixel({800, 300}), 0, 255, 0, 3));  // the notch of the L
    EXPECT_TRUE(near(pixel({650, 510}), 0, 255, 0, 3));
}

TEST_F(DrawShortcutTest, OpaqueImagesReplaceWhatIsUnderAndOthersStillBlend) {
    auto opaque = halves(display_.renderer());
    auto seeThrough = halves(display_.renderer(), 0);
    ASSERT_TRUE(opaque && seeThrough);
    EXPECT_FALSE(seeThrough->opaque());
    green();
    ctx().drawTexture(opaque.get(), {100, 100, 100, 50});  // its own size: drawn pixel for pixel
    EXPECT_TRUE(near(pixel({120, 120}), 255, 0, 0));
    EXPECT_TRUE(near(pixel({180, 120}), 0, 0, 255));
    green();
    engine::RenderContext::TextureDraw faded;
    faded.tint = Color{1, 1, 1, 0.5f};
    ctx().drawTexture(opaque.get(), {100, 100, 400, 200}, faded);
    EXPECT_TRUE(near(pixel({150, 150}), 128, 128, 0));
    green();
    ctx().drawTexture(seeThrough.get(), {100, 100, 400, 200});
    EXPECT_TRUE(near(pixel({150, 150}), 255, 0, 0));
    EXPECT_TRUE(near(pixel({450, 150}), 0, 255, 0));  // the transparent half shows the green
    // After an opaque one, a turned one still blends its corners.
    green();
    ctx().drawTexture(opaque.get(), {100, 100, 400, 200});
    engine::RenderContext::TextureDraw turned;
    turned.rotation = 45;
    ctx().drawTexture(opaque.get(), {600, 600, 200, 200}, turned);
    EXPECT_TRUE(near(pixel({602, 602}), 0, 255, 0));
}

TEST_F(DrawShortcutTest, AWaitingClearHappensUnlessABackdropHidesIt) {
    auto opaque = halves(display_.renderer());
    ASSERT_TRUE(opaque);
    green();
    ctx().clearBeforeNextDraw(Color{1, 1, 1});
    ctx().flushClear();  // nothing drawn: still cleared
    EXPECT_TRUE(near(pixel({540, 960}), 255, 255, 255));
    green();
    ctx().clearBeforeNextDraw(Color{1, 1, 1});
    ctx().drawTexture(opaque.get(), {100, 100, 100, 50});  // small: the clear goes first
    EXPECT_TRUE(near(pixel({540, 960}), 255, 255, 255));
    EXPECT_TRUE(near(pixel({120, 120}), 255, 0, 0));
    green();
    ctx().clearBeforeNextDraw(Color{1, 1, 1});
    ctx().drawTexture(opaque.get(), {0, 0, 1080, 1920});  // a backdrop: nothing of the clear shows
    ctx().flushClear();
    EXPECT_TRUE(near(pixel({100, 960}), 255, 0, 0));
    EXPECT_TRUE(near(pixel({1000, 960}), 0, 0, 255));
    // Drawn in a camera: no renderers, the background colour.
    camera_->backgroundColor = Color{0, 0, 1};
    render_->render();
    EXPECT_TRUE(near(pixel({540, 960}), 0, 0, 255));
}

TEST_F(DrawShortcutTest, SvgFirstSizeIsExactAndLargerSizesOfItsStepGetTheFullRaster) {
    namespace fs = std::filesystem;
    const fs::path saved = engine::TextureCache::assetRoot();
    const fs::path dir =
        fs::temp_directory_path() /
        ("pinfish-shortcut-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    std::ofstream(dir / "box.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                   << R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";
    engine::TextureCache::setAssetRoot(dir);
    engine::TextureCache& cache = render_->textures();
    Texture* exact = cache.get("box.svg", 300, 150);
    EXPECT_EQ(exact->width(), 300);
    EXPECT_EQ(exact->height(), 150);
    EXPECT_TRUE(exact->opaque());
    const int rasters = cache.rasterCount();
    EXPECT_EQ(cache.get("box.svg", 306, 152), exact);  // a couple of percent more: the same
    EXPECT_EQ(cache.get("box.svg", 280, 140), exact);  // smaller in the step: the same
    EXPECT_EQ(cache.rasterCount(), rasters);
    ASSERT_EQ(engine::TextureCache::sizeBucket(320), engine::TextureCache::sizeBucket(300));
    Texture* full = cache.get("box.svg", 320, 160);
    EXPECT_NE(full, exact);
    EXPECT_GE(full->width(), 320);
    EXPECT_EQ(cache.rasterCount(), rasters + 1);
    EXPECT_EQ(cache.get("box.svg", 300, 150), exact);
    // Unused for long, the exact raster goes and the full one serves.
    for (int i = 0; i < 700; ++i) {
        cache.get("box.svg", 320, 160);
        cache.endFrame(600);
    }
    EXPECT_EQ(cache.get("box.svg", 300, 150), full);
    engine::TextureCache::setAssetRoot(saved);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
