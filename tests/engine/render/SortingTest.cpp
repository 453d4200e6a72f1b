/*
 * Draws two overlapping squares and reads single pixels to prove which covers the other, then
 * checks that drawOrderOf and the physics point queries rank them the same way. Pixel reads see
 * only what was drawn last, so a change to a renderer, an object or the camera needs a frame()
 * before its effect can be checked. The named layers and the order of objects without a renderer
 * are checked without drawing.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SortingLayer.h"

namespace {

using engine::Color;
using engine::ShapeRenderer;
using render_test::near;
using render_test::RenderFixture;

class SortingTest : public RenderFixture {
  protected:
    // Red and green squares overlapping at the origin; returns them (red made first).
    std::pair<ShapeRenderer*, ShapeRenderer*> overlap() {
        // Red spans x -1.5 to 0.5 and green -0.5 to 1.5, so x = 0 lies in both while -1.2 and 1.2
        // each lie in one alone. Keep red first: the tie cases count on green being the later one.
        auto* red = ShapeRenderer::box(*objectAt("Red", {-0.5f, 0}), {2, 2}, Color{1, 0, 0});
        auto* green = ShapeRenderer::box(*objectAt("Green", {0.5f, 0}), {2, 2}, Color{0, 1, 0});
        return {red, green};
    }
};

TEST_F(SortingTest, HigherOrderCoversLowerWhateverTheCreationOrder) {
    struct Case {
        int redLayer, redOrder, greenLayer, greenOrder;
        bool redOnTop;
    } cases[] = {
        {0, 0, 0, 0, false},                           // same order: the later one (green) on top
        {0, 5, 0, 0, true},                            // order wins over creation
        {0, 0, 0, 5, false},   {1, -10, 0, 50, true},  // the sorting layer comes before the order
        {-1, 50, 0, 0, false},
    };
    auto [red, green] = overlap();
    // The same two squares serve all the cases, so the drawing has to follow fields changed after
    // creation.
    for (const Case& c : cases) {
        red->sortingLayer = c.redLayer;
        red->sortingOrder = c.redOrder;
        green->sortingLayer = c.greenLayer;
        green->sortingOrder = c.greenOrder;
        frame();
        auto mid = pixelAtWorld({0, 0});
        if (c.redOnTop)
            EXPECT_TRUE(near(mid, 255, 0, 0))
                << "red should cover: " << mid.r << "," << mid.g << "," << mid.b;
        else
            EXPECT_TRUE(near(mid, 0, 255, 0))
                << "green should cover: " << mid.r << "," << mid.g << "," << mid.b;
        // Outside the overlap each shows its own colour.
        EXPECT_TRUE(near(pixelAtWorld({-1.2f, 0}), 255, 0, 0));
        EXPECT_TRUE(near(pixelAtWorld({1.2f, 0}), 0, 255, 0));
        // The order value must rank the pair as the pixels do: layer 1 with order -10 has to come
        // out above layer 0 with order 50.
        EXPECT_EQ(engine::drawOrderOf(red->gameObject()) > engine::drawOrderOf(green->gameObject()),
                  c.redOnTop);
    }
}

TEST_F(SortingTest, InactiveDisabledAndCulledRenderersAreNotDrawn) {
    auto [red, green] = overlap();
    green->setEnabled(false);
    frame();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), 255, 0, 0));
    EXPECT_EQ(render_->drawnLastFrame(), 1);
    red->gameObject().setActive(false);
    frame();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), 0, 0, 0));
    // Red is still inactive and green is enabled again, so only the mask can hide it: clearing bit
    // 5 leaves out layer 5. The probe at 1.2 lies where green alone could show.
    green->setEnabled(true);
    green->gameObject().setLayer(5);
    camera_->cullingMask = ~(1u << 5);
    frame();
    EXPECT_TRUE(near(pixelAtWorld({1.2f, 0}), 0, 0, 0));
}

TEST_F(SortingTest, DestroyedRendererLeavesTheDrawList) {
    auto [red, green] = overlap();
    // Both renderers are drawn once before the destroy, so the next frame tests removal from a
    // list already in use.
    frame();
    world().destroy(&green->gameObject());
    frame();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), 255, 0, 0));
    EXPECT_TRUE(near(pixelAtWorld({1.2f, 0}), 0, 0, 0));
    (void)red;
}

TEST_F(SortingTest, NamedSortingLayers) {
    engine::SortingLayer::define("Foreground", 20);
    int v = 0;
    EXPECT_TRUE(engine::SortingLayer::lookup("Foreground", v));
    EXPECT_EQ(v, 20);
    EXPECT_FALSE(engine::SortingLayer::lookup("Nope", v));
    EXPECT_EQ(engine::SortingLayer::value("Default"), 0);
    // The names are reached through static functions rather than the fixture, so they are cleared
    // here to keep "Foreground" out of later tests.
    engine::SortingLayer::reset();
    EXPECT_FALSE(engine::SortingLayer::lookup("Foreground", v));
}

TEST_F(SortingTest, ObjectsThatDrawNothingSortLowest) {
    auto* plain = objectAt("Plain", {0, 0});
    auto* parent = objectAt("Parent", {0, 0});
    auto* child = world().createObject("Child", parent);
    auto* shape = ShapeRenderer::circle(*child, 1, Color::white());
    // Even at -100 the circle ranks above an object with no renderer. The parent draws nothing
    // itself and takes its order from the child.
    shape->sortingOrder = -100;
    EXPECT_LT(engine::drawOrderOf(*plain), engine::drawOrderOf(*parent));
    EXPECT_EQ(engine::drawOrderOf(*parent), engine::drawOrderOf(*child));
}

TEST_F(SortingTest, PhysicsPointQueriesListWhatIsDrawnOnTopFirst) {
    // Added after rendering: the render system finds it at the next frame.
    auto& physics = engine_->addSystem<engine::PhysicsWorld>();
    auto [red, green] = overlap();
    // Each collider has the size of its square, so the origin hits both and only the draw order
    // can decide which comes first.
    red->gameObject().addComponent<engine::BoxCollider>(engine::Vec2{2, 2});
    green->gameObject().addComponent<engine::BoxCollider>(engine::Vec2{2, 2});
    struct Case {
        int redOrder, greenOrder;
        const char* first;
    } cases[] = {{0, 0, "Green"}, {3, 0, "Red"}, {0, 3, "Green"}, {-1, -2, "Red"}};
    for (const Case& c : cases) {
        red->sortingOrder = c.redOrder;
        green->sortingOrder = c.greenOrder;
        frame();
        auto hits = physics.overlapPointAll({0, 0});
        // Stops the test unless both were hit, because the next check reads hits[0].
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0]->gameObject().name(), c.first) << c.redOrder << " vs " << c.greenOrder;
        EXPECT_EQ(physics.overlapPoint({0, 0})->gameObject().name(), c.first);
        frame();
        // The first letter of the expected name picks the colour, which ties the query to the
        // picture: "Red" expects (255, 0, 0).
        EXPECT_TRUE(near(pixelAtWorld({0, 0}), c.first[0] == 'R' ? 255 : 0, c.first[0] == 'G' ? 255 : 0, 0));
    }
}

}  // namespace
