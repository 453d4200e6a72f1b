/*
 * Loads a small Tiled map through the loader and checks the object tree it builds: layers,
 * components, property values, shapes and references. The fixture loads the level afresh for each
 * of its tests and leaves the root object in map, which the tests then search by name. One plain
 * test covers the conversion from pixels to units by itself, and the expected shape positions rest
 * on the same scale of 96 pixels a unit.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/MapShape.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TiledLoader.h"

namespace content_test {
namespace {

void expectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
}

class Tiled : public ContentFixture {
  protected:
    void SetUp() override {
        auto result = loader.loadLevel(world(), "Tiny");
        // A fatal failure here makes GoogleTest skip the test body, so the tests may use map
        // without checking it. The error is read only when the load failed, as the streamed text
        // is evaluated on failure alone.
        ASSERT_TRUE(result.ok()) << result.error->text();
        map = result.root();
    }
    // Must stay declared before the loader, which is built from it: members are built in this
    // order and destroyed in reverse.
    engine::TemplateLibrary library{registry, goodAssets()};
    engine::TiledLoader loader{registry, library};
    engine::GameObject* map = nullptr;
};

TEST(TiledUnits, MapCentreIsTheOriginWith96PixelsAUnitAndYUp) {
    struct Case {
        double x, y;
        engine::Vec2 world;
    };
    // A 1080 x 1920 map, the size of the canvas.
    const Case cases[] = {
        {540, 960, {0, 0}}, {0, 0, {-5.625f, 10}}, {1080, 1920, {5.625f, -10}},
        {636, 960, {1, 0}}, {540, 864, {0, 1}},    {540, 1056, {0, -1}},
    };
    // Pixels count from the top left corner, so world x is (x - 540) / 96 and world y is (960 - y)
    // / 96. Pixel (0, 0) gives -540 / 96 = -5.625 and 960 / 96 = 10.
    for (const Case& c : cases)
        expectNear(engine::TiledLoader::toWorld(c.x, c.y, 1080, 1920), c.world, "point");
}

TEST_F(Tiled, LayersBecomeParentsAndObjectsTheirChildren) {
    EXPECT_EQ(map->name(), "Tiny");
    EXPECT_EQ(map->getComponent<Probe>()->label, "map");  // the map's own class and properties
    ASSERT_EQ(map->children().size(), 1u);                // the tile layer is left out
    engine::GameObject* group = map->findChild("Level");
    ASSERT_NE(group, nullptr);
    expectNear(group->transform().localPosition(), {1, 0}, "group offset");
    ASSERT_EQ(group->children().size(), 2u);
    engine::GameObject* pins = group->findChild("Pins");
    ASSERT_NE(pins, nullptr);
    EXPECT_EQ(pins->children().size(), 5u);
    // Hidden is loaded too, as an inactive object, rather than left out as the tile layer is.
    EXPECT_FALSE(group->findChild("Hidden")->activeSelf());
}

TEST_F(Tiled, ClassNamesComponentsAndPropertiesSetTheirFields) {
    engine::GameObject* pin = map->findDescendant("Pin");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->tag(), "Pin");
    EXPECT_EQ(pin->layer(), 10);
    auto* probe = pin->getComponent<Probe>();
    auto* marker = pin->getComponent<Marker>();
    ASSERT_TRUE(probe && marker);
    EXPECT_EQ(probe->count, 4);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    // Both components have a speed field, yet each holds its own value.
    EXPECT_EQ(marker->speed, 7);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->mode, Mode::Drag);
    expectNear(probe->offset, {1, -2}, "class property as a vector");
    EXPECT_EQ(probe->tint.r8(), 255);
    EXPECT_EQ(probe->tint.g8(), 0);
    EXPECT_EQ(probe->tint.a8(), 0x80);  // Tiled writes #AARRGGBB
    EXPECT_EQ(probe->effect.path(), "Effect");
    EXPECT_TRUE(probe->seen.created);
    EXPECT_EQ(probe->seen.count, 4);
}

TEST_F(Tiled, ObjectPropertiesAreReferencesByTiledId) {
    auto* probe = map->findDescendant("Pin")->getComponent<Probe>();
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->target->name(), "Goal");
    EXPECT_EQ(probe->seen.targetName, "Goal");
    ASSERT_EQ(probe->targets.size(), 2u);
    EXPECT_EQ(probe->targets[0]->name(), "Goal");
    EXPECT_EQ(probe->targets[1]->name(), "Track");
}

TEST_F(Tiled, ShapesArePlacedInWorldUnitsWithYUp) {
    // A 960 x 1920 map; its group layer is offset 96 px (1 unit) to the right.
    struct Case {
        const char* name;
        engine::MapShape::Kind kind;
        engine::Vec2 position;
        float rotation;
        engine::Vec2 size;
    };
    // Positions are in the world, so they include the group's offset: Pin works out as (432 - 480)
    // / 96 + 1 = 0.5 and (960 - 1056) / 96 = -1. Its clockwise turn is negative because y points
    // up.
    const Case cases[] = {
        // 192 x 96 at (480, 960) turned 90 degrees clockwise about its corner: centre (432, 1056).
        {"Pin", engine::MapShape::Kind::Rectangle, {0.5f, -1}, -90, {2, 1}},
        {"Goal", engine::MapShape::Kind::Point, {-3, 8}, 0, {0, 0}},
        {"Track", engine::MapShape::Kind::Polyline, {-4, 10}, 0, {0, 0}},
        {"Ball", engine::MapShape::Kind::Ellipse, {-3, 9}, 0, {2, 2}},
        {"TemplatePin", engine::MapShape::Kind::Rectangle, {-2.5f, 8.5f}, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        engine::GameObject* o = map->findDescendant(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        auto* shape = o->getComponent<engine::MapShape>();
        ASSERT_NE(shape, nullptr) << c.name;
        EXPECT_EQ(shape->kind, c.kind) << c.name;
        expectNear(o->transform().position(), c.position, c.name);
        EXPECT_NEAR(o->transform().rotation(), c.rotation, 1e-4) << c.name;
        expectNear(shape->size, c.size, c.name);
    }
    EXPECT_EQ(map->findDescendant("Goal")->getComponent<engine::MapShape>()->tiledId, 2);
}

TEST_F(Tiled, ShapeValuesReachFieldsThatAskForThem) {
    auto* track = map->findDescendant("Track")->getComponent<Sized>();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->points.size(), 3u);
    expectNear(track->points[1], {1, -1}, "polyline point");
    expectNear(track->points[2], {2, 0}, "polyline point");
    EXPECT_FLOAT_EQ(track->radius, 0);  // a polyline has no size

    auto* ball = map->findDescendant("Ball")->getComponent<Sized>();
    expectNear(ball->size, {2, 2}, "ellipse size");
    // Half of the ellipse's size of 2 units.
    EXPECT_FLOAT_EQ(ball->radius, 1);
    EXPECT_TRUE(ball->points.empty());
}

TEST_F(Tiled, TiledTemplatesAreMergedWithTheirInstances) {
    engine::GameObject* o = map->findDescendant("TemplatePin");
    ASSERT_NE(o, nullptr);
    auto* probe = o->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The label comes from the template while count comes from the instance, so the merge goes
    // property by property instead of taking one whole set.
    EXPECT_EQ(probe->label, "from template");
    EXPECT_EQ(probe->count, 9);  // the instance's own value wins
}

}  // namespace
}  // namespace content_test
