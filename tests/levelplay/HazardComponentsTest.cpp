/*
 * Loads JSON scenes through the engine's content pipeline and checks that the values arrive in the
 * hazard and mover components. The component registry is filled first, then the loader turns a
 * file into a prepared scene, and a scene without errors is instantiated into the world and
 * stepped. One test reads the resulting fields and cross-object references back, while the other
 * gives a bad axis and expects a refusal that leaves the world empty.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/register/EngineComponents.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "levelplay/AutoDestroy.h"
#include "levelplay/Bomb.h"
#include "levelplay/Enemy.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PingPongMove.h"
#include "levelplay/Rotator.h"
#include "levelplay/ScaleTween.h"
#include "levelplay/Stone.h"
#include "levelplay/TileOffsetMove.h"
#include "levelplay/TriggerButton.h"
#include "levelplay/Wood.h"
#include "levelplay/register/HazardComponents.h"
#include "levelplay/register/PinComponents.h"
#include "support/EngineFixture.h"

namespace {

class HazardComponentsTest : public testing_support::EngineFixture {
  protected:
    // The members are initialised before this body runs, so the loader already exists here, but
    // the component types must be registered before a test prepares a scene that uses them.
    HazardComponentsTest() {
        engine().addSystem<engine::PhysicsWorld>();
        engine::registerEngineComponents(registry);
        game::registerPinComponents(registry);
        game::registerHazardComponents(registry);
    }
    engine::SceneLoader::Prepared prepare(const char* file) {
        return loader.prepareFile(root / "scenes" / file);
    }
    // Null covers two cases, no object of that name and an object without a T, so a single
    // ASSERT_NE in a test rules out both before fields are read.
    template <class T>
    T* on(const char* name) {
        engine::GameObject* o = world().find(name);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Members are built in declaration order: templates takes root and registry, and loader takes
    // registry and templates, so moving one above what it uses would pass on an object not yet
    // constructed.
    std::filesystem::path root = std::filesystem::path(PINFISH_TEST_DATA) / "levelplay";
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{registry, engine::ContentPaths{root}};
    engine::SceneLoader loader{registry, templates};
};

TEST_F(HazardComponentsTest, ASceneSetsEveryHazardAndMoverField) {
    auto scene = prepare("Hazards.json");
    ASSERT_TRUE(scene.ok()) << scene.error->text();
    loader.instantiate(world(), scene);
    // The enemy hides its sad look when it starts, so the activeSelf check below needs this frame.
    step();

    auto* enemy = on<game::Enemy>("Crab");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->pinLinked.get(), on<game::PinPuller>("Pin"));
    EXPECT_EQ(enemy->normal->name(), "Normal");
    EXPECT_EQ(enemy->sad->name(), "Sad");
    // A channel of 128 out of 255 is about 0.502, and the float comparison is tight enough that a
    // plain 0.5 would fail.
    EXPECT_FLOAT_EQ(enemy->burnClr.g, 128.0f / 255.0f);
    EXPECT_FALSE(enemy->sad->activeSelf()) << "started with the alive look";

    EXPECT_NE(on<game::Bomb>("Bomb"), nullptr);
    auto* stone = on<game::Stone>("Stone");
    ASSERT_NE(stone, nullptr);
    EXPECT_FLOAT_EQ(stone->velocityOnHit, 3.5f);
    ASSERT_TRUE(stone->particles);
    EXPECT_EQ(stone->particles->gameObject().name(), "Dust");
    EXPECT_NE(on<game::Wood>("Plank"), nullptr);

    auto* button = on<game::TriggerButton>("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->buttonPressed, "sprites/button_down.svg");
    EXPECT_EQ(button->bodyToActive.get(), on<engine::Rigidbody>("Gate"));
    EXPECT_FLOAT_EQ(on<game::AutoDestroy>("Splash")->duration, 3);

    auto* rotator = on<game::Rotator>("Blade");
    ASSERT_NE(rotator, nullptr);
    EXPECT_FLOAT_EQ(rotator->rotationSpeed, 1.5f);
    EXPECT_TRUE(rotator->gameDependent);
    EXPECT_FLOAT_EQ(rotator->Axis.x, 0);
    EXPECT_FLOAT_EQ(rotator->Axis.z, -1);
    EXPECT_FLOAT_EQ(rotator->beginDelay, 0.5f);

    EXPECT_FLOAT_EQ(on<game::PingPongMove>("Cloud")->endVal, 2);
    EXPECT_FLOAT_EQ(on<game::PingPongMove>("Cloud")->duration, 4);
    auto* surface = on<game::TileOffsetMove>("Surface");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->thisMat.get(), on<engine::SpriteRenderer>("Surface"));
    EXPECT_FLOAT_EQ(surface->speed, 0.3f);
    EXPECT_FLOAT_EQ(on<game::ScaleTween>("Glow")->endScale, 1.1f);
    EXPECT_FLOAT_EQ(on<game::ScaleTween>("Glow")->duration, 0.5f);
}

TEST_F(HazardComponentsTest, AnUnknownAxisMemberIsRefusedNamingTheField) {
    auto scene = prepare("BadRotatorAxis.json");
    ASSERT_FALSE(scene.ok());
    EXPECT_NE(scene.error->text().find("Axis"), std::string::npos) << scene.error->text();
    // Preparing is separate from instantiating, so a refused file leaves no half-built objects to
    // clean up.
    EXPECT_EQ(world().objectCount(), 0u);
}

}  // namespace
