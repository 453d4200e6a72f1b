#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/LiquidBuffer.h"
#include "engine/render/LiquidParticle.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/ShapeRenderer.h"

namespace {

using engine::Color;
using engine::LiquidBuffer;
using engine::Vec2;
using render_test::near;
using render_test::RenderFixture;

constexpr float kThreshold = 0.45f, kSoft = 0.08f;

float fill(const LiquidBuffer& b, int x, int y) {
    return LiquidBuffer::coverage(b.density(x, y), kThreshold, kSoft);
}

TEST(LiquidBufferTest, NeighbouringDropsRunTogetherDistantOnesStayApart) {
    LiquidBuffer b;
    b.resize(270, 480);
    // A 6 x 6 cluster of drops 6 texels apart, radius 2.5: gaps of one texel between them.
    b.begin();
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) b.addDisc({50.0f + float(6 * i), 50.0f + float(6 * j)}, 2.5f);
    // Two lone drops far from it and 40 texels from each other.
    b.addDisc({150, 300}, 3);
    b.addDisc({190, 300}, 3);
    b.blur(3, 0.6f);
    // The gaps inside the cluster are filled: one body.
    for (Vec2 gap : {Vec2{53, 50}, Vec2{65, 62}, Vec2{77, 71}})
        EXPECT_GT(fill(b, int(gap.x), int(gap.y)), 0.95f);
    // Each lone drop still shows, but nothing bridges them.
    EXPECT_GT(fill(b, 150, 300), 0.9f);
    EXPECT_GT(fill(b, 190, 300), 0.9f);
    EXPECT_EQ(fill(b, 170, 300), 0.0f);
    EXPECT_EQ(fill(b, 120, 200), 0.0f);
    // The body keeps roughly its size: within a drop's radius of the outer centres.
    EXPECT_GT(fill(b, 49, 65), 0.5f);
    EXPECT_EQ(fill(b, 40, 65), 0.0f);
}

TEST(LiquidBufferTest, ANewFrameForgetsTheLastOne) {
    LiquidBuffer b;
    b.resize(100, 100);
    b.begin();
    b.addDisc({20, 20}, 4);
    b.blur(3, 0.6f);
    EXPECT_GT(b.density(20, 20), 0.5f);
    b.begin();
    b.addDisc({80, 80}, 4);
    b.blur(3, 0.6f);
    EXPECT_EQ(b.density(20, 20), 0.0f);
    EXPECT_GT(b.density(80, 80), 0.5f);
    // Drops at and beyond the border neither crash nor wrap around.
    b.begin();
    b.addDisc({-2, 50}, 5);
    b.addDisc({500, 500}, 5);
    b.blur(4, 1.5f);
    EXPECT_GT(b.density(0, 50), 0.0f);
    EXPECT_EQ(b.density(99, 50), 0.0f);
}

TEST(LiquidBufferTest, MoreSpreadReachesFurther) {
    auto reach = [](float spread) {
        LiquidBuffer b;
        b.resize(200, 200);
        b.begin();
        b.addDisc({100, 100}, 3);
        b.blur(3, spread);
        int r = 0;
        while (b.density(100 + r, 100) > 0.01f) ++r;
        return r;
    };
    EXPECT_LT(reach(0.0f), reach(0.6f));
    EXPECT_LT(reach(0.6f), reach(2.0f));
}

class LiquidRendererTest : public RenderFixture {
  protected:
    engine::LiquidParticle* drop(Vec2 at, const char* kind = "water", int layer = 0) {
        auto* o = objectAt("Drop", at);
        o->setLayer(layer);
        return o->addComponent<engine::LiquidParticle>(kind, 0.12f);
    }
    engine::LiquidRenderer* layer(const char* kind, Color fill) {
        auto* r = objectAt("Liquid", {0, 0})->addComponent<engine::LiquidRenderer>(kind, fill);
        r->sortingOrder = 100;
        return r;
    }
};

TEST_F(LiquidRendererTest, ClusterBecomesOneBlobOfTheTintColour) {
    layer("water", Color{0, 0.5f, 1, 1});
    // 8 x 8 drops 0.25 units apart (radius 0.12: barely touching as discs).
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) drop({-1 + 0.25f * float(i), -1 + 0.25f * float(j)});
    drop({4, 8});
    frame();
    // Centre of the cluster and the gaps between drops: liquid.
    EXPECT_TRUE(near(pixelAtWorld({-0.125f, -0.125f}), 0, 128, 255));
    EXPECT_TRUE(near(pixelAtWorld({-0.875f, 0.625f}), 0, 128, 255));
    // Far away: background.
    EXPECT_TRUE(near(pixelAtWorld({-4, -6}), 0, 0, 0));
    EXPECT_TRUE(near(pixelAtWorld({-1, 2}), 0, 0, 0));
    // A lone drop is a small droplet, not a blob.
    EXPECT_TRUE(near(pixelAtWorld({4, 8}), 0, 128, 255));
    EXPECT_TRUE(near(pixelAtWorld({4.4f, 8}), 0, 0, 0));
}

TEST_F(LiquidRendererTest, KindsAndLayersPickTheirOwnDrops) {
    auto* water = layer("water", Color{0, 0, 1, 1});
    layer("lava", Color{1, 0, 0, 1});
    for (int i = 0; i < 5; ++i) drop({-3 + 0.2f * float(i), 0}, "water");
    for (int i = 0; i < 5; ++i) drop({2 + 0.2f * float(i), 0}, "lava");
    auto* gas = drop({0, 5}, "water", 12);
    frame();
    EXPECT_TRUE(near(pixelAtWorld({-2.6f, 0}), 0, 0, 255));
    EXPECT_TRUE(near(pixelAtWorld({2.4f, 0}), 255, 0, 0));
    EXPECT_TRUE(near(pixelAtWorld({0, 5}), 0, 0, 255));
    // Leaving the water layer's mask takes the drop out of the water.
    water->layerMask = ~(1u << 12);
    frame();
    EXPECT_TRUE(near(pixelAtWorld({0, 5}), 0, 0, 0));
    // A disabled drop is not drawn either.
    gas->gameObject().setLayer(0);
    gas->setEnabled(false);
    frame();
    EXPECT_TRUE(near(pixelAtWorld({0, 5}), 0, 0, 0));
}

TEST_F(LiquidRendererTest, DrawsAtItsPlaceInTheWorldOrder) {
    auto* liquid = layer("water", Color{0, 0, 1, 1});
    for (int i = 0; i < 5; ++i) drop({0.2f * float(i), 0});
    auto* wall = engine::ShapeRenderer::box(*objectAt("Wall", {0.4f, 0}), {0.3f, 3}, Color{1, 1, 1});
    wall->sortingOrder = 50;
    frame();
    EXPECT_TRUE(near(pixelAtWorld({0.4f, 0}), 0, 0, 255));  // liquid over the wall
    liquid->sortingOrder = 0;
    frame();
    EXPECT_TRUE(near(pixelAtWorld({0.4f, 0}), 255, 255, 255));  // wall over the liquid
    EXPECT_TRUE(near(pixelAtWorld({0.0f, 0}), 0, 0, 255));
}

// The software renderer's fill is scaled up on the CPU and blended block by block; it must give
// the picture the renderer's own scaled blend of the low-resolution fill gives.
TEST_F(LiquidRendererTest, ScalingUpOnTheCpuDrawsWhatTheRenderersScalingDraws) {
    camera_->backgroundColor = Color{0.3f, 0.6f, 0.2f, 1};
    auto* water = layer("water", Color{0.1f, 0.5f, 0.95f, 0.9f});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> spread(-1.2f, 1.2f);
    for (int i = 0; i < 60; ++i) drop({-2.5f + spread(rng), -1 + spread(rng)});       // a pool
    for (int i = 0; i < 25; ++i) drop({2.5f + spread(rng) * 0.5f, 3 + spread(rng)});  // and a far one
    drop({0, 6});                                                                     // a lone drop
    auto frameBytes = [&](bool onCpu) {
        water->scaleOnCpu = onCpu;
        frame();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(display_.renderer(), &w, &h);
        std::vector<std::uint8_t> bytes(std::size_t(w) * std::size_t(h) * 4);
        SDL_RenderReadPixels(display_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), w * 4);
        return bytes;
    };
    const auto byRenderer = frameBytes(false), onCpu = frameBytes(true);
    ASSERT_EQ(byRenderer.size(), onCpu.size());
    std::size_t liquid = 0;
    int worst = 0;
    for (std::size_t i = 0; i < onCpu.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int(onCpu[i + c]) - int(byRenderer[i + c])));
        worst = std::max(worst, d);
        if (std::abs(int(byRenderer[i + 2]) - int(0.2f * 255)) > 40) ++liquid;
    }
    EXPECT_GT(liquid, 10000u) << "the pools are drawn";
    EXPECT_LE(worst, 3) << "rounding only";
}

}  // namespace
