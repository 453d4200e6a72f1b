/*
 * Prepares two scene files from the levelplay test data and checks what becomes of the pin
 * components in them. Preparing and instantiating are separate stages: the good scene is prepared,
 * instantiated and stepped once before its fields are read, while the bad one must fail in the
 * first stage. The registry has to know the engine and pin components before either file is
 * prepared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/register/EngineComponents.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "levelplay/register/PinComponents.h"
#include "support/EngineFixture.h"

namespace {

using game::PinPuller;

class PinComponentsTest : public testing_support::EngineFixture {
  protected:
    PinComponentsTest() {
        engine().addSystem<engine::PhysicsWorld>();
        engine::registerEngineComponents(registry);
        game::registerPinComponents(registry);
    }
    engine::SceneLoader::Prepared prepare(const char* file) {
        return loader.prepareFile(root / "scenes" / file);
    }
    // Gives null both for a missing object and for an object without the component, so a failed
    // null check alone does not tell which it was.
    template <class T>
    T* on(const char* name) {
        engine::GameObject* o = world().find(name);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Declaration order matters: the template library is built from root and registry, and the
    // loader from registry and templates, so those must already exist.
    std::filesystem::path root = std::filesystem::path(PINFISH_TEST_DATA) / "levelplay";
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{registry, engine::ContentPaths{root}};
    engine::SceneLoader loader{registry, templates};
};

TEST_F(PinComponentsTest, ASceneSetsThePinFieldsAndThePinsTakeTheirStartState) {
    auto scene = prepare("Pins.json");
    ASSERT_TRUE(scene.ok()) << scene.error->text();
    loader.instantiate(world(), scene);
    // The pins take their start state in this frame, so start values such as originPos and
    // carrierOriginPos are read only after it.
    step();

    auto* slider = on<PinPuller>("Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->_pinType, PinPuller::dragger);
    EXPECT_FLOAT_EQ(slider->speed, 0.05f);
    EXPECT_EQ(slider->dragEnd->name(), "DragEnd");
    EXPECT_TRUE(slider->horizontalTrack());
    EXPECT_FLOAT_EQ(slider->moveDirection.x, 1);

    auto* pin = on<PinPuller>("Pin");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->_pinType, PinPuller::puller);
    EXPECT_EQ(pin->linkPin.get(), on<PinPuller>("Partner"));
    EXPECT_EQ(pin->pinToFreeze.get(), on<PinPuller>("Partner"));
    EXPECT_TRUE(pin->freezePinToOrigin);
    EXPECT_EQ(pin->targetPoint->name(), "Out");
    EXPECT_EQ(pin->carrier->name(), "Block");
    EXPECT_FLOAT_EQ(pin->carrierOriginPos.x, 3);
    EXPECT_EQ(pin->carrierTargetPoint->name(), "BlockOut");
    EXPECT_TRUE(on<PinPuller>("Partner")->isPinFrozen);
    EXPECT_FLOAT_EQ(on<PinPuller>("Partner")->originPos.x, -3);

    auto* lever = on<game::PinPullerType2>("Lever");
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->targetPoint->name(), "LeverOut");

    auto* mover = on<game::PinPathMover>("PathPin");
    ASSERT_NE(mover, nullptr);
    // Stops the test on a wrong size, since path[1] below would read past the end of a shorter
    // path.
    ASSERT_EQ(mover->path.size(), 2u);
    EXPECT_FLOAT_EQ(mover->path[1].x, 2);
    EXPECT_EQ(mover->pathMoveObj->name(), "Raft");
    EXPECT_FLOAT_EQ(mover->speed, 0.5f);
    EXPECT_TRUE(mover->pathOrientation);
}

TEST_F(PinComponentsTest, AnUnknownPinTypeIsRefusedNamingTheField) {
    auto scene = prepare("BadPinType.json");
    ASSERT_FALSE(scene.ok());
    EXPECT_NE(scene.error->text().find("_pinType"), std::string::npos) << scene.error->text();
    // Preparing must add nothing to the world, even for the entries before the bad field.
    EXPECT_EQ(world().objectCount(), 0u);
}

}  // namespace
