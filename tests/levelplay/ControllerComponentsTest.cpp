/*
 * Checks that scene files can set up the level controller, and that page types convert to and from
 * text. The scene tests work in two stages: preparing a file reports its errors, and only a
 * prepared scene is instantiated into the world. The singletons and fields are read after that, so
 * both component sets must already be registered.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/register/EngineComponents.h"
#include "levelplay/Fish.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "levelplay/HelpHandler.h"
#include "levelplay/PageType.h"
#include "levelplay/register/ControllerComponents.h"
#include "support/EngineFixture.h"

namespace {

using game::GameManager;

class ControllerComponentsTest : public testing_support::EngineFixture {
  protected:
    ControllerComponentsTest() {
        engine().addSystem<engine::PhysicsWorld>();
        engine::registerEngineComponents(registry);
        game::registerControllerComponents(registry);
    }
    engine::SceneLoader::Prepared prepare(const char* file) {
        return loader.prepareFile(root / "scenes" / file);
    }

    std::filesystem::path root = std::filesystem::path(PINFISH_TEST_DATA) / "levelplay";
    // Members are built in declaration order: the registry has to come before the templates, and
    // both before the loader that takes them.
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{registry, engine::ContentPaths{root}};
    engine::SceneLoader loader{registry, templates};
};

TEST_F(ControllerComponentsTest, ASceneSetsEveryControllerField) {
    auto scene = prepare("Controller.json");
    ASSERT_TRUE(scene.ok()) << scene.error->text();
    loader.instantiate(world(), scene);

    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->levelsList.size(), 2u);
    EXPECT_EQ(gm->levelsList[1]->name(), "Level2");
    ASSERT_EQ(gm->bLevelsList.size(), 1u);
    EXPECT_EQ(gm->type, 1);
    EXPECT_FLOAT_EQ(gm->distanceToMove, 2.5f);
    EXPECT_EQ(gm->_waterType, game::WaterType::type2);
    EXPECT_TRUE(gm->lavaEffect && gm->blastEffect && gm->waterSplashEffect && gm->lavaWaterContactEffect);
    // The scene's reference and the singleton must be one and the same object.
    EXPECT_EQ(gm->_helpHandler.get(), game::HelpHandler::instance());
    EXPECT_EQ(game::HelpHandler::instance()->helps.size(), 6u);
    // Creation ran the level init: level 1 shown, the display's fish taken.
    EXPECT_TRUE(gm->levelsList[0]->activeSelf());
    ASSERT_TRUE(gm->fish);
    EXPECT_EQ(gm->fish->gameObject().name(), "Fish");
    EXPECT_EQ(gm->fish->burnClr, (engine::Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_FALSE(gm->fish->secondaryCollider->enabled());
    EXPECT_EQ(gm->fishDisplay->fishes.size(), 1u);
}

TEST_F(ControllerComponentsTest, AnUnknownWaterTypeIsRefusedNamingTheField) {
    auto scene = prepare("BadWaterType.json");
    ASSERT_FALSE(scene.ok());
    EXPECT_NE(scene.error->text().find("_waterType"), std::string::npos) << scene.error->text();
    // The refusal comes from preparation alone, so no object was created and no controller
    // instance is set.
    EXPECT_EQ(world().objectCount(), 0u);
    EXPECT_EQ(GameManager::instance(), nullptr);
}

TEST(PageTypeTest, NamesAndNumbersAreFixed) {
    const std::pair<game::PageType, int> table[] = {
        {game::PageType::Menu, 0}, {game::PageType::InGame, 3},  {game::PageType::LC, 4},
        {game::PageType::LF, 5},   {game::PageType::LCPage, 10}, {game::PageType::LFPage, 11}};
    // Each page is read back from its name and from its number as text: LC must return from
    // toString's result and from "4".
    for (auto [page, number] : table) {
        EXPECT_EQ(static_cast<int>(page), number);
        EXPECT_EQ(game::parsePageType(game::toString(page)), page);
        EXPECT_EQ(game::parsePageType(std::to_string(number)), page);
    }
    // 12 is one past LFPage, the table's highest number. "3x" begins with InGame's number, so
    // parsing must reject trailing characters instead of stopping at the digit.
    EXPECT_EQ(game::parsePageType("12"), std::nullopt);
    EXPECT_EQ(game::parsePageType("Lobby"), std::nullopt);
    EXPECT_EQ(game::parsePageType("3x"), std::nullopt);
}

}  // namespace
