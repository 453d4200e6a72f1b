// Maps and scenes that ask for too much or for what cannot be: each is refused with the file, the
// object, the field and, for a limit, its number, before anything is made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "ContentTestSupport.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TiledLoader.h"
#include "engine/register/DemoComponents.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

// A map of one object layer around the given objects (or the given layers, when `layers` is set).
std::string mapText(const std::string& objects, const std::string& layers = "") {
    return "{\"orientation\": \"orthogonal\", \"width\": 10, \"height\": 20,\n"
           " \"tilewidth\": 96, \"tileheight\": 96,\n"
           " \"layers\": [" +
           (layers.empty()
                ? "{\"type\": \"objectgroup\", \"name\": \"Walls\", \"objects\": [" + objects + "]}"
                : layers) +
           "]}\n";
}

// Numbers are written with six decimals, as std::to_string does. Cases that need an exponent such
// as 1e300 spell out their JSON by hand.
std::string corners(const std::vector<std::pair<double, double>>& points) {
    std::string out;
    for (auto [x, y] : points)
        out += (out.empty() ? "" : ", ") + std::string("{\"x\": ") + std::to_string(x) +
               ", \"y\": " + std::to_string(y) + "}";
    return "[" + out + "]";
}

// Corners go once round a circle without repeating the first, so the outline neither crosses
// itself nor lies on one line, and only the number of corners can get it refused. At 256 corners
// neighbours are still about 4.9 apart.
std::string circle(int n) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i)
        points.push_back({200 * std::cos(i * 6.2831853 / n), 200 * std::sin(i * 6.2831853 / n)});
    return corners(points);
}

// The extra text goes straight in before the closing brace, so it must start with a comma.
std::string wall(const std::string& extra) {
    return "{\"id\": 7, \"name\": \"Wall\", \"type\": \"Probe\", \"x\": 96, \"y\": 96" + extra + "}";
}

// `depth` group layers, one inside the other, the innermost holding one object layer.
std::string nestedGroups(int depth) {
    // The object layer counts as a level too: nestedGroups(15) is 16 deep and nestedGroups(16) is
    // 17 deep.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "{\"type\": \"group\", \"name\": \"G\", \"layers\": [";
        close += "]}";
    }
    return open + "{\"type\": \"objectgroup\", \"name\": \"Deep\", \"objects\": []}" + close;
}

class ContentLimitsTest : public ContentFixture {
  protected:
    ContentLimitsTest() {
        // The process id keeps test processes that run side by side out of each other's files. A
        // folder left by an earlier process with the same id is cleared first.
        folder = fs::temp_directory_path() / ("pinfish-content-limits-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "levels");
        fs::create_directories(folder / "scenes");
        fs::create_directories(folder / "templates");
    }
    ~ContentLimitsTest() override { fs::remove_all(folder); }

    // Returns the error, or nothing when the map loads. It can be called repeatedly in one test,
    // because it rewrites the same file and builds a new library and loader each time.
    std::optional<engine::ContentError> loadMap(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the loader reads it.
        std::ofstream(folder / "levels" / "Limits.tmj") << text;
        engine::TemplateLibrary library(registry, engine::ContentPaths{folder});
        engine::TiledLoader loader(registry, library);
        // Removes what an earlier accepted map left behind. The flush comes before the count, so
        // that objects still waiting to be removed do not blur the comparison after the load.
        for (engine::GameObject* root : world().roots()) world().destroy(root);
        world().flushDestroyed();
        const std::size_t before = world().objectCount();
        auto result = loader.loadLevel(world(), "Limits");
        if (result.error) {
            EXPECT_EQ(world().objectCount(), before) << "a refused map made objects";
        }
        return result.error;
    }

    fs::path folder;
};

TEST_F(ContentLimitsTest, RefusesWhatAMapMayNotAskForWithFileObjectFieldAndLimit) {
    struct Case {
        const char* what;
        std::string map;
        std::string object, field, message;
    };
    // The polygon cases differ in one property each. In the crossing one the edges (0,0)-(96,96)
    // and (96,0)-(0,96) meet at (48,48), and in "two corners" the third corner repeats the first.
    // Values such as 1e300 are valid JSON numbers, so the file parses and the refusal can name the
    // field. For layer faults the object name in the error is the layer's or group's name.
    const Case cases[] = {
        {"too many corners", mapText(wall(", \"polygon\": " + circle(257))), "Wall", "polygon",
         "the shape has 257 corners, above the limit of 256"},
        {"a polyline of too many corners", mapText(wall(", \"polyline\": " + circle(300))), "Wall",
         "polyline", "above the limit of 256"},
        {"crossing edges", mapText(wall(", \"polygon\": " + corners({{0, 0}, {96, 96}, {96, 0}, {0, 96}}))),
         "Wall", "polygon", "the polygon's edges cross each other"},
        {"corners on one line", mapText(wall(", \"polygon\": " + corners({{0, 0}, {48, 48}, {96, 96}}))),
         "Wall", "polygon", "a polygon needs 3 corners apart and off one line"},
        {"two corners", mapText(wall(", \"polygon\": " + corners({{0, 0}, {96, 0}, {0, 0}}))), "Wall",
         "polygon", "a polygon needs 3 corners"},
        {"a corner beyond a float",
         mapText(
             wall(", \"polygon\": [{\"x\": 0, \"y\": 0}, {\"x\": 1e300, \"y\": 0}, {\"x\": 0, \"y\": 96}]")),
         "Wall", "polygon", "beyond what a float holds"},
        {"a position beyond a float", mapText("{\"id\": 7, \"name\": \"Wall\", \"x\": 1e300, \"y\": 96}"),
         "Wall", "x", "beyond what a float holds"},
        {"a size beyond a float", mapText(wall(", \"width\": 96, \"height\": -1e300")), "Wall", "height",
         "beyond what a float holds"},
        {"a layer offset beyond a float",
         mapText("", "{\"type\": \"objectgroup\", \"name\": \"Walls\", \"offsetx\": 1e39, \"objects\": []}"),
         "Walls", "offsetx", "beyond what a float holds"},
        {"a float property beyond a float",
         mapText(wall(", \"properties\": [{\"name\": \"speed\", \"type\": \"float\", \"value\": 1e300}]")),
         "Wall", "Probe.speed", "beyond what a float holds"},
        {"a vector property beyond a float",
         mapText(wall(", \"properties\": [{\"name\": \"offset\", \"type\": \"class\", \"value\": "
                      "{\"x\": 1, \"y\": 1e300}}]")),
         "Wall", "Probe.offset", "beyond what a float holds"},
        {"layers nested too deep", mapText("", nestedGroups(16)), "G", "layers",
         "nested 17 deep, above the limit of 16"},
        {"layers nested 20000 deep", mapText("", nestedGroups(20000)), "G", "layers",
         "above the limit of 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = loadMap(c.map);
        if (!error) {
            ADD_FAILURE() << "loaded";
            // There is no error to look at in this case, so it moves on to the next one instead of
            // reading an empty optional.
            continue;
        }
        EXPECT_NE(error->file.find("levels/Limits.tmj"), std::string::npos) << error->text();
        EXPECT_EQ(error->objectName, c.object) << error->text();
        // Exact, so the prefix matters: a shape, position or size is named by its Tiled key, a
        // component property by component and field, as in "Probe.speed".
        EXPECT_EQ(error->field, c.field) << error->text();
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->text();
    }
}

TEST_F(ContentLimitsTest, WhatTheShippedLevelsUseStillLoads) {
    // 13 corners is the most a shipped polygon has, one layer deep; 16 groups deep is allowed.
    const std::string ok[] = {
        mapText(wall(", \"polygon\": " + circle(256))),
        mapText(wall(", \"polygon\": " + corners({{0, 0}, {96, 0}, {96, 96}, {0, 96}}))),
        mapText("", nestedGroups(15))};
    // These sit exactly on the limits: 256 corners, and 15 groups plus the object layer for a
    // depth of 16. The square uses the corners of the crossing case in an order that does not
    // cross.
    for (const std::string& map : ok) {
        const auto error = loadMap(map);
        // GoogleTest evaluates the streamed text only when the check fails, so the error is not
        // read when there is none.
        EXPECT_FALSE(error.has_value()) << error->text();
    }
}

TEST_F(ContentLimitsTest, ANumberBeyondJsonIsReportedInTheLevelThatHoldsItWithItsLine) {
    // 1e999 is above the largest double, about 1.8e308, so reading the JSON itself fails. That is
    // why the error gives a line instead of an object and field, unlike the 1e300 cases.
    std::ofstream(folder / "levels" / "Limits.tmj") << mapText(wall(", \"width\": 1e999, \"height\": 96"));
    std::ofstream(folder / "scenes" / "Holder.json")
        << "{\"objects\": [{\"id\": 1, \"level\": \"Limits\", \"name\": \"Level1\"}]}";
    engine::TemplateLibrary library(registry, engine::ContentPaths{folder});

    engine::TiledLoader maps(registry, library);
    const auto direct = maps.loadLevel(world(), "Limits");
    ASSERT_FALSE(direct.ok());
    EXPECT_NE(direct.error->file.find("levels/Limits.tmj"), std::string::npos) << direct.error->text();
    EXPECT_NE(direct.error->message.find("line 3"), std::string::npos) << direct.error->text();
    EXPECT_NE(direct.error->message.find("1e999"), std::string::npos) << direct.error->text();

    engine::SceneLoader scenes(registry, library);
    const auto included = scenes.prepareFile(folder / "scenes" / "Holder.json", "Holder");
    ASSERT_FALSE(included.ok());
    // The fault has to be reported against the level, not against Holder.json, which only includes
    // it, and with the same message as the direct load.
    EXPECT_EQ(included.error->file, direct.error->file) << included.error->text();
    EXPECT_EQ(included.error->message, direct.error->message);
}

// A component with a rule: its cells count toward a total of 5 per file.
class Cells : public engine::Component {
  public:
    int cells = 0;
};

std::string cellsMap(int first, int second) {
    // The id also goes into the name, Grid1 or Grid2, so an error shows which of the two objects
    // broke the rule.
    auto object = [](int id, int cells) {
        return "{\"id\": " + std::to_string(id) + ", \"name\": \"Grid" + std::to_string(id) +
               "\", \"type\": \"Cells\", \"point\": true, \"x\": 0, \"y\": 0, \"properties\": "
               "[{\"name\": \"cells\", \"type\": \"int\", \"value\": " +
               std::to_string(cells) + "}]}";
    };
    return mapText(object(1, first) + ", " + object(2, second));
}

TEST_F(ContentLimitsTest, AClassRuleSeesTheFileValuesAndKeepsItsTotalPerFile) {
    // The rule must be registered before any load that should obey it. The loads below, including
    // the one in loadMap, all use this same registry.
    registry.add<Cells>("Cells", engine::field("cells", &Cells::cells))
        .check([](const engine::Component& c, engine::ComponentCheck& check) {
            // Adds this component's cells to the file's running total and refuses the component
            // that takes it above 5. The cast holds because the rule is registered on the Cells
            // type.
            check.tally("cells", static_cast<const Cells&>(c).cells, 5, "cells");
        });
    // Two levels of a scene, each within the total, together above it.
    std::ofstream(folder / "levels" / "A.tmj") << cellsMap(2, 3);
    // Both files reach exactly 5 (2 + 3 and 1 + 4), so each is allowed. A total kept for the whole
    // scene would reach 10 and be refused.
    std::ofstream(folder / "levels" / "B.tmj") << cellsMap(1, 4);
    std::ofstream(folder / "scenes" / "Both.json")
        << "{\"objects\": [{\"id\": 1, \"level\": \"A\"}, {\"id\": 2, \"level\": \"B\"}]}";
    engine::TemplateLibrary library(registry, engine::ContentPaths{folder});
    engine::SceneLoader scenes(registry, library);
    const auto both = scenes.prepareFile(folder / "scenes" / "Both.json", "Both");
    EXPECT_TRUE(both.ok()) << both.error->text();

    // Grid1 brings the total to 2 and Grid2 to 6, so the error has to name Grid2, the object that
    // crosses the limit.
    const auto error = loadMap(cellsMap(2, 4));
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->text().find("Limits.tmj: object \"Grid2\" (id 2), field \"cells\": brings the file's "
                                 "cells to 6, above the limit of 5"),
              std::string::npos)
        << error->text();
}

// `depth` objects, each the only child of the one before.
std::string nestedChildren(int depth) {
    // The innermost object needs only its closing brace, and each object around it needs "]}" to
    // end its children list as well. For depth 2 the closing text is "}]}".
    std::string open, close = "}";
    for (int i = 1; i <= depth; ++i) {
        open += "{\"id\": " + std::to_string(i) + ", \"name\": \"N" + std::to_string(i) + "\"" +
                (i < depth ? ", \"children\": [" : "");
        if (i < depth) close += "]}";
    }
    return "{\"objects\": [" + open + close + "]}";
}

TEST_F(ContentLimitsTest, SceneChildrenNestedBeyondTheLimitAreRefusedBeforeGoingIn) {
    struct Case {
        int depth;
        std::string error;
    };
    // 64 deep is the last depth allowed. At 65 the fault is put on N64, whose children would go
    // too deep. The 20000 case must stop at the same object, which shows that the reader does not
    // go down to the bottom before refusing.
    const Case cases[] = {{64, ""},
                          {65,
                           "object \"N64\" (id 64), field \"children\": the children would be nested 65 "
                           "deep, above the limit of 64"},
                          {20000, "object \"N64\" (id 64), field \"children\""}};
    engine::TemplateLibrary library(registry, engine::ContentPaths{folder});
    engine::SceneLoader scenes(registry, library);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // Each case overwrites the same file while the library and loader are kept, so prepareFile
        // has to read the file anew each time.
        std::ofstream(folder / "scenes" / "Deep.json") << nestedChildren(c.depth);
        const auto prepared = scenes.prepareFile(folder / "scenes" / "Deep.json", "Deep");
        if (c.error.empty()) {
            EXPECT_TRUE(prepared.ok()) << prepared.error->text();
            continue;
        }
        ASSERT_FALSE(prepared.ok());
        EXPECT_NE(prepared.error->text().find("scenes/Deep.json: " + c.error), std::string::npos)
            << prepared.error->text();
    }
}

// Particles wider than their grid's spacing all touch at once: a few hundred make one physics step
// take seconds (a fuzzed demo scene).
TEST_F(ContentLimitsTest, AParticleGridRefusesParticlesWiderThanItsSpacing) {
    struct Case {
        const char* fields;
        std::string error;
    };
    // The first row is the accepted baseline, 25 x 20 = 500 particles that are 0.24 wide on a
    // spacing of 0.27, and the others change one thing. With spacing 0 the radius is too large as
    // well, yet the error must name spacing. The last row asks for 300 x 300 = 90000 particles.
    const Case cases[] = {
        {R"("rows": 25, "columns": 20, "spacing": 0.27, "radius": 0.12)", ""},
        {R"("rows": 25, "columns": 20, "spacing": 0.27, "radius": 5.12)", "field \"radius\""},
        {R"("rows": 25, "columns": 20, "spacing": 0, "radius": 0.12)", "field \"spacing\""},
        {R"("rows": 300, "columns": 300, "spacing": 0.27, "radius": 0.12)",
         "above the limit of 1024 per grid"},
    };
    // Comes before the scenes are read, because an unregistered component type is refused for that
    // alone and the grid's own limits would never be reached.
    engine::registerDemoComponents(registry);
    engine::TemplateLibrary library(registry, engine::ContentPaths{folder});
    engine::SceneLoader scenes(registry, library);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::ofstream(folder / "scenes" / "Grid.json")
            << R"({"objects": [{"id": 1, "name": "Reservoir", "components": [{"type": "ParticleGrid", "fields": {)"
            << c.fields << "}}]}]}";
        const auto prepared = scenes.prepareFile(folder / "scenes" / "Grid.json", "Grid");
        if (c.error.empty()) {
            EXPECT_TRUE(prepared.ok()) << prepared.error->text();
            continue;
        }
        ASSERT_FALSE(prepared.ok());
        EXPECT_NE(prepared.error->text().find(c.error), std::string::npos) << prepared.error->text();
    }
}

}  // namespace
}  // namespace content_test
