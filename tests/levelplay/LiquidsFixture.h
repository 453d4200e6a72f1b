/*
 * Builds the small world the liquid tests run in and the helpers that fill it. SetUp registers the
 * components, adds physics, scenes and audio to the engine, then creates the SoundManager and the
 * GameManager that particles look up through their static instances. Tests place particles with
 * copyOf or dynamicParticle, step the engine and read the outcome from the objects or the
 * fixture's pointers. Those pointers are valid only after SetUp, and the fixture does not own what
 * they point to.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/JsonFile.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/register/EngineComponents.h"
#include "engine/render/LiquidParticle.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Texture.h"
#include "feedback/SoundManager.h"
#include "levelplay/BlurController.h"
#include "levelplay/DynamicParticle.h"
#include "levelplay/GameManager.h"
#include "levelplay/LavaDestroyer.h"
#include "levelplay/LavaParticle.h"
#include "levelplay/ParticleGenerator.h"
#include "levelplay/WaterCreator.h"
#include "levelplay/register/LiquidComponents.h"
#include "platform/MemoryStore.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace liquids_test {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using game::DynamicParticle;
using game::WaterCreator;
using STATES = DynamicParticle::STATES;

// Layer numbers as GameObject::layer() returns them. A DynamicParticle turned to lava stays on the
// water layer, so the layer does not tell its state.
constexpr int kWater = 9;
constexpr int kLava = 11;

using testing_support::LogLines;

// A headless engine with the game's physics settings, the shipped particle templates, a silent
// sound player and a level controller that only carries the contact effect.
class LiquidsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        engine::registerEngineComponents(registry);
        game::registerLiquidComponents(registry);
        std::string error;
        // A failed read leaves settings empty and the reason in error, so the assert below has to
        // come before settings is dereferenced.
        auto settings = engine::PhysicsSettings::fromJson(
            engine::readJsonFile(engine::ContentPaths::bundled().root / "settings/physics.json",
                                 "physics.json"),
            error);
        ASSERT_TRUE(settings) << error;
        physics = &engine().addSystem<engine::PhysicsWorld>(*settings);
        scenes = &engine().addSystem<engine::SceneManager>(engine(), registry);

        // Cleared before the SoundManager exists and again after teardown, so no static state
        // passes from one test to the next.
        game::SoundManager::resetStatics();
        engine::AudioSystem::Options options;
        // Clips still advance without a device: the sizzle test finds playbackPosition 0.9 s
        // further on after 0.9 s.
        options.openDevice = false;
        options.assetRoot = PINFISH_ASSET_DIR;
        engine().addSystem<engine::AudioSubsystem>(options);
        sound = world().createObject("SoundManager")->addComponent<game::SoundManager>();

        // A controller without levels, which the liquids reach for its contact effect. The effect
        // is a template that only its copies play, so its own object stays inactive.
        GameObject* controller = world().createObject("GameManager");
        manager = controller->addComponent<game::GameManager>();
        GameObject* effectObject = world().createObject("ContactEffect", controller);
        // Switched off before the effect is added, so the component is never on an active object.
        effectObject->setActive(false);
        contactEffect = effectObject->addComponent<engine::ParticleEffect>();
        // The copies carry this name and liveEffectsNamed counts by it. The inactive template is
        // not counted: a test without contacts expects 0.
        contactEffect->settings.name = "Contact";
        manager->lavaWaterContactEffect = contactEffect;
        ASSERT_EQ(game::GameManager::instance(), manager);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::SoundManager::resetStatics();
    }

    // The reference points into the SceneManager's library, so it must not be used after the
    // engine is gone.
    engine::TemplateRef templateRef(std::string path) { return {std::move(path), &scenes->templates()}; }

    // A failed copy is recorded without stopping the test. The error is read only on failure,
    // since the conditional evaluates just one side.
    GameObject* copyOf(std::string_view path, Vec2 at, GameObject* parent = nullptr) {
        auto made = scenes->templates().instantiateAt(world(), path, at, parent);
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error->text());
        return made.root();
    }
    // The template starts as water and setting the same state again does nothing, so WATER leaves
    // the particle as it was made.
    DynamicParticle* dynamicParticle(Vec2 at, STATES state) {
        auto* p = copyOf(game::ParticleGenerator::kTemplatePath, at)->getComponent<DynamicParticle>();
        p->SetState(state);
        return p;
    }
    // y is the middle of a floor 0.5 thick, so its surface is 0.25 higher: floorAt(-1) has its top
    // at -0.75, just under the lava tests' particles at -0.62.
    GameObject* floorAt(float y, float width = 6) {
        GameObject* floor = world().createObject("Floor");
        floor->transform().setPosition({0, y});
        floor->addComponent<engine::BoxCollider>()->setSize({width, 0.5f});
        return floor;
    }
    // Fields are set before the creator's creation, as a scene load does.
    WaterCreator* makeCreator(const std::function<void(WaterCreator&)>& setup, Vec2 at = {}) {
        world().beginBatch();
        GameObject* o = world().createObject("Water");
        o->transform().setPosition(at);
        auto* creator = o->addComponent<WaterCreator>();
        // These defaults come before setup runs, so a test can override them.
        creator->waterParticle = templateRef("WaterParticle");
        creator->isPipe = false;
        setup(*creator);
        world().endBatch();
        return creator;
    }
    int liveEffectsNamed(std::string_view name) {
        int n = 0;
        for (auto* e : world().findObjectsOfType<engine::ParticleEffect>()) n += e->settings.name == name;
        return n;
    }
    // A destroyed child can still be in the list, so it is skipped. The Rigidbody tells particles
    // from other children.
    static int particleChildren(const GameObject& parent) {
        int n = 0;
        for (GameObject* child : parent.children())
            n += !child->isDestroyed() && child->getComponent<engine::Rigidbody>() != nullptr;
        return n;
    }

    engine::ComponentRegistry registry;
    platform::MemoryStore store;
    // Holds the address of store, so it is declared after it and destroyed before it.
    app::InstalledServices services{{.store = &store}};
    engine::PhysicsWorld* physics = nullptr;
    engine::SceneManager* scenes = nullptr;
    game::SoundManager* sound = nullptr;
    game::GameManager* manager = nullptr;
    engine::ParticleEffect* contactEffect = nullptr;
    LogLines log;
};

}  // namespace liquids_test
