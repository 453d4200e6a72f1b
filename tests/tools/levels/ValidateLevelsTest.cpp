// pinfish-validate on a shipped level changed the way an unlucky designer (or an attacker) would:
// every change is refused with the file, the object, the field and, for a limit, its number.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "LevelToolSupport.h"
#include "engine/content/ContentPaths.h"

namespace levels_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The reference points into `map`, so a change made through it changes the map. An id the map
// lacks throws, which fails the test instead of leaving the level unchanged.
json& objectWithId(json& map, int id) {
    for (json& layer : map["layers"])
        for (json& o : layer["objects"])
            if (o["id"] == id) return o;
    throw std::runtime_error("no object " + std::to_string(id));
}

// Overwrites the type and value of a property already there, so no name appears twice, and appends
// it otherwise. An object without properties works too: the null that operator[] makes becomes an
// array at the push_back.
void setProperty(json& object, const std::string& name, const std::string& type, json value) {
    json& props = object["properties"];
    for (json& p : props)
        if (p["name"] == name) {
            p["type"] = type;
            p["value"] = value;
            return;
        }
    props.push_back({{"name", name}, {"type", type}, {"value", value}});
}

void dropProperty(json& object, const std::string& name) {
    json& props = object["properties"];
    for (auto it = props.begin(); it != props.end(); ++it)
        if ((*it)["name"] == name) {
            // The erase invalidates the loop's iterator, so the function has to return here.
            props.erase(it);
            return;
        }
}

// Level 1: walls 1-4, pins 7 and 8 pulled to points 5 and 6, water grids 9-17, the goal 18.
class ValidateLevels : public ::testing::Test {
  protected:
    // Builds a content folder that links to the shipped files, except that `levels` is a real
    // directory: validate() writes Broken.tmj into it, and through a link that file would land
    // among the shipped levels.
    ValidateLevels() {
        folder = fs::temp_directory_path() / ("pinfish-validate-levels-" + std::to_string(::getpid()));
        // A run that was killed may have left a folder under the same process id.
        fs::remove_all(folder);
        fs::create_directories(folder / "levels");
        const engine::ContentPaths bundled = engine::ContentPaths::bundled();
        fs::create_directory_symlink(bundled.templates(), folder / "templates");
        // The shipped settings: a content folder without its physics file does not validate.
        fs::create_directory_symlink(bundled.root / "settings", folder / "settings");
        // Only the grid templates are linked, not the other levels, so Broken.tmj is the one map
        // in the folder.
        for (const char* grid : {"WaterGrid.tj", "LavaGrid.tj"})
            fs::create_symlink(bundled.levels() / grid, folder / "levels" / grid);
        std::ifstream in(bundled.levels() / "Level1.tmj");
        level = json::parse(in);
    }
    // remove_all deletes the links themselves and does not follow them, so the shipped content
    // stays.
    ~ValidateLevels() override { fs::remove_all(folder); }

    // Replaces Broken.tmj with `map` and validates the whole folder. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before the tool starts.
    ToolRun validate(const json& map) {
        std::ofstream(folder / "levels" / "Broken.tmj") << map.dump(1);
        return runTool("pinfish-validate", {"--assets", folder.string()});
    }

    fs::path folder;
    json level;
};

// The baseline for the refusals below: without it, a tool that refused the folder for some other
// reason could pass for one that noticed the change.
TEST_F(ValidateLevels, TheUnchangedLevelPasses) {
    const ToolRun run = validate(level);
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(ValidateLevels, RefusesEachChangeWithFileObjectFieldAndLimit) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string where, message;
    };
    // `where` names the object and field, `message` the reason with its numbers, such as 300 x 300
    // = 90000 particles.
    const Case cases[] = {
        {"a 300 x 300 water grid",
         [](json& m) {
             setProperty(objectWithId(m, 9), "rows", "int", 300);
             setProperty(objectWithId(m, 9), "columns", "int", 300);
         },
         "object \"WaterDrops\" (id 9), field \"rows\"",
         "a grid of 300 x 300 asks for 90000 particles, above the limit of 1024 per grid"},
        {"a grid of negative rows", [](json& m) { setProperty(objectWithId(m, 10), "rows", "int", -3); },
         "object \"WaterDrops\" (id 10), field \"rows\"", "a grid cannot have -3 rows"},
        {"a grid of negative columns",
         [](json& m) { setProperty(objectWithId(m, 11), "columns", "int", -1); },
         "object \"WaterDrops\" (id 11), field \"columns\"", "a grid cannot have -1 columns"},
        {"grids of 1024 particles each",
         [](json& m) {
             // Each grid brings 32 x 32 = 1024 particles, just what one grid may have, so only the
             // sum is too large. Grids 9 to 12 make exactly 4096, which still passes; grid 13
             // makes 5120 and is the one named.
             for (int id = 9; id <= 17; ++id) {
                 setProperty(objectWithId(m, id), "rows", "int", 32);
                 setProperty(objectWithId(m, id), "columns", "int", 32);
             }
         },
         "object \"WaterDrops\" (id 13), field \"rows\"",
         "brings the file's particles to 5120, above the limit of 4096"},
        {"no goal", [](json& m) { objectWithId(m, 18)["type"] = "BoxCollider"; }, "field \"class\"",
         "the level has no goal"},
        {"a pin without its target", [](json& m) { dropProperty(objectWithId(m, 7), "targetPoint"); },
         "object \"PinLeft\" (id 7), field \"targetPoint\"", "a pulled pin needs the point it is pulled to"},
        {"an infinite pin speed", [](json& m) { setProperty(objectWithId(m, 8), "speed", "float", 1e300); },
         "object \"PinRight\" (id 8), field \"PinPuller.speed\"", "beyond what a float holds"},
        {"a wall whose edges cross",
         [](json& m) {
             // A bow tie: the edge from (0, 0) to (96, 96) and the one from (96, 0) to (0, 96)
             // cross at (48, 48).
             json& wall = objectWithId(m, 4);
             wall["type"] = "PolygonCollider, ShapeRenderer";
             wall["polygon"] =
                 json::parse(R"([{"x":0,"y":0},{"x":96,"y":96},{"x":96,"y":0},{"x":0,"y":96}])");
         },
         "object \"Divider\" (id 4), field \"polygon\"", "the polygon's edges cross each other"},
        {"a wall of 20000 corners",
         [](json& m) {
             json& wall = objectWithId(m, 4);
             wall["type"] = "PolygonCollider, ShapeRenderer";
             json corners = json::array();
             // The outline zigzags between x = 0 and the diagonal, and its closing edge runs back
             // from (19999, 19999) to (0, 0) through every odd corner. It touches itself as well,
             // yet the message expected is the one about the number of corners.
             for (int i = 0; i < 20000; ++i) corners.push_back({{"x", i % 2 ? i : 0}, {"y", i}});
             wall["polygon"] = corners;
         },
         "object \"Divider\" (id 4), field \"polygon\"",
         "the shape has 20000 corners, above the limit of 256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copy, so no change carries over to the next.
        json map = level;
        c.change(map);
        const ToolRun run = validate(map);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.err.find("levels/Broken.tmj: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.where), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// The same level played: the game refuses it at the load, with the same words, instead of making
// 90000 particles.
TEST_F(ValidateLevels, PlayingAnOversizedGridStopsAtTheLoadWithTheLimit) {
    // The fixture is built anew for each test, so `level` can be changed in place here.
    setProperty(objectWithId(level, 9), "rows", "int", 300);
    setProperty(objectWithId(level, 9), "columns", "int", 300);
    std::ofstream(folder / "levels" / "Broken.tmj") << level.dump(1);
    const ToolRun run =
        runTool("pinfish-level", {(folder / "levels" / "Broken.tmj").string(), "--max-seconds", "1"});
    EXPECT_NE(run.exitCode, 0) << run.out;
    EXPECT_NE(run.err.find("Broken.tmj: object \"WaterDrops\" (id 9), field \"rows\""), std::string::npos)
        << run.err;
    // Only the end of the message is looked for, the part that carries the limit.
    EXPECT_NE(run.err.find("above the limit of 1024 per grid"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace levels_test
