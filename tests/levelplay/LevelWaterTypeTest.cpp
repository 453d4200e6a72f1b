/*
 * Checks that a map's own water type wins over the scene's, and that a map naming none takes the
 * scene's. makeLevels loads the maps and lists them in a GameManager; dropHeld then runs the
 * simulation and tells whether the shown level's drop rests on its shelf. A type2 level holds the
 * drop and a type1 level lets it through, so the physics has to agree with levelWaterType.
 * makeLevels comes before showLevel and dropHeld, which work on the manager it fills. The last
 * test writes a content folder of its own and expects preparing its scene to fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/register/EngineComponents.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelScripts.h"
#include "levelplay/register/LevelComponents.h"
#include "support/LevelPlayFixture.h"

namespace {

using game::GameManager;
using game::WaterType;

// Three tiny maps, each a shelf on layer 10 with a water-layer drop over it (shelf top at y -0.5):
// "SceneWater" names no water type, "Type1" and "Type2" name theirs.
class LevelWaterTypeTest : public testing_support::LevelPlayFixture {
  protected:
    // templates_ is built while registry_ is still empty, so the components are registered here,
    // before a test prepares a scene.
    LevelWaterTypeTest() {
        engine::registerEngineComponents(registry_);
        game::registerLevelComponents(registry_);
    }

    // The scene's controller over the maps named, in that order (level 1 first).
    void makeLevels(WaterType sceneType, const std::vector<std::string>& order) {
        engine::SceneLoader loader{registry_, templates_};
        auto prepared = loader.prepareFile(root_ / "scenes" / "WaterTypeLevels.json");
        ASSERT_TRUE(prepared.ok()) << prepared.error->text();
        const std::vector<engine::GameObject*> maps = loader.instantiate(world(), prepared);
        makeScene(0, [&](GameManager& m) {
            m._waterType = sceneType;
            // The run test expects this width again on level 2, after MakeFishHappy has cut it to
            // 1.2.
            m.distanceToMove = 2.0f;
            // Going through the order first lets a name given twice add the same map twice: the
            // run test uses Type2 as levels 1 and 3.
            for (const std::string& name : order)
                for (engine::GameObject* map : maps)
                    if (map->name() == name) m.levelsList.emplace_back(map);
        });
        // A name that matches no map adds nothing above, so it shows up here as a short list.
        ASSERT_EQ(scene_.manager->levelsList.size(), order.size());
    }

    // InitLevel takes the level from the store, so the number is written first. It counts from 1:
    // in the run test, 2 shows SceneWater, the second name.
    void showLevel(int number) {
        store().setInt("challangesDone", number);
        scene_.manager->InitLevel();
    }

    // The shown level's drop after 1.5 s: on the shelf, or fallen through it.
    bool dropHeld() {
        advanceSeconds(1.5);
        engine::GameObject* level = scene_.manager->currentLevelObject().get();
        engine::GameObject* drop = level ? level->findDescendant("Drop") : nullptr;
        if (!drop) {
            // Without this failure a missing drop would pass for a fallen one, and the cases that
            // expect false would succeed.
            ADD_FAILURE() << "the level has no drop";
            return false;
        }
        return drop->transform().position().y > -0.5f;
    }

    // Members are initialised in the order declared, and templates_ needs both root_ and
    // registry_.
    std::filesystem::path root_ = std::filesystem::path(PINFISH_TEST_DATA) / "levelplay";
    engine::ComponentRegistry registry_;
    engine::TemplateLibrary templates_{registry_, engine::ContentPaths{root_}};
};

// held doubles as the expected type: true means type2, false means type1.
struct WaterCase {
    WaterType scene;
    const char* level;
    bool held;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in WaterCase's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const WaterCase& c, std::ostream* os) {
    *os << game::toString(c.scene) << " scene, level " << c.level;
}

class LevelWaterTypeCaseTest : public LevelWaterTypeTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(LevelWaterTypeCaseTest, TheMapsWaterTypeOverridesTheScenes) {
    const WaterCase c = GetParam();
    makeLevels(c.scene, {c.level});
    EXPECT_EQ(scene_.manager->levelWaterType(), c.held ? WaterType::type2 : WaterType::type1);
    EXPECT_EQ(dropHeld(), c.held);
}

// Each scene type meets a map that names no type and a map that names the opposite one, so the two
// sources never agree by chance.
INSTANTIATE_TEST_SUITE_P(Levels, LevelWaterTypeCaseTest,
                         ::testing::Values(WaterCase{WaterType::type1, "SceneWater", false},
                                           WaterCase{WaterType::type1, "Type2", true},
                                           WaterCase{WaterType::type2, "SceneWater", true},
                                           WaterCase{WaterType::type2, "Type1", false}));

// One run through levels of both types: each level starts with its own type, whatever the level
// before switched off or narrowed.
TEST_F(LevelWaterTypeTest, EachLevelOfARunStartsWithItsOwnWaterType) {
    makeLevels(WaterType::type1, {"Type2", "SceneWater", "Type2"});
    EXPECT_TRUE(dropHeld());
    // On this type2 level the call narrows the swim width from 2.0 to 1.2 and stops water
    // colliding with the level. The next levels must not inherit either change.
    scene_.manager->MakeFishHappy();
    EXPECT_FLOAT_EQ(scene_.manager->distanceToMove, 1.2f);
    EXPECT_FALSE(physics().layersCollide(kWaterLayer, kLevelLayer));

    showLevel(2);
    EXPECT_EQ(scene_.manager->levelWaterType(), WaterType::type1);
    EXPECT_FLOAT_EQ(scene_.manager->distanceToMove, 2.0f) << "the scene's swim width is back";
    EXPECT_FALSE(dropHeld());

    showLevel(3);
    // The collision was off after level 1, so finding it on shows that starting level 3 restored
    // it.
    EXPECT_TRUE(physics().layersCollide(kWaterLayer, kLevelLayer));
    EXPECT_TRUE(dropHeld());
}

TEST_F(LevelWaterTypeTest, AnUnknownWaterTypeInAMapIsRefusedNamingTheProperty) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "pinfish-watertype";
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::create_directories(dir / "scenes");
    // The temp folder can survive an earlier run. Its Bad.tmj would already say type3, so it is
    // overwritten with a good copy for the replacement below to find type2.
    std::filesystem::copy_file(root_ / "levels" / "ShelfType2.tmj", dir / "levels" / "Bad.tmj",
                               std::filesystem::copy_options::overwrite_existing);
    {
        std::ifstream in(dir / "levels" / "Bad.tmj");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // 7 is the length of type2 with its two quotes. If the text were not found, replace would
        // throw and fail the test.
        text.replace(text.find("\"type2\""), 7, "\"type3\"");
        std::ofstream(dir / "levels" / "Bad.tmj") << text;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // loader reads it.
    std::ofstream(dir / "scenes" / "Bad.json") << R"({"objects": [{"id": 1, "level": "Bad"}]})";
    engine::TemplateLibrary templates{registry_, engine::ContentPaths{dir}};
    engine::SceneLoader loader{registry_, templates};
    auto prepared = loader.prepareFile(dir / "scenes" / "Bad.json");
    ASSERT_FALSE(prepared.ok());
    EXPECT_NE(prepared.error->text().find("waterType"), std::string::npos) << prepared.error->text();
}

}  // namespace
