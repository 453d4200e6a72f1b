/*
 * Runs the liquid components inside a live world with physics and checks what a player would see:
 * where particles appear, how they react to each other, and when they vanish. A test builds a
 * creator, a generator or single particles through the fixture's helpers, advances frames with
 * step or advanceSeconds, then reads transforms, layers, states, effects, sound and log lines.
 * SetUp has to finish first, because the helpers use the systems and the template library it
 * creates. The contact effect and the sound player are reached through statics, so these are set
 * for a test and cleared after it. Layout tests stop the clock so that physics can't disturb the
 * positions they measure.
 */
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
#include "state/LogText.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using game::DynamicParticle;
using game::WaterCreator;
using STATES = DynamicParticle::STATES;

// Layer numbers compared with GameObject::layer(). A DynamicParticle in the LAVA state is still
// expected on kWater, so the layer alone doesn't tell the two liquids apart.
constexpr int kWater = 9;
constexpr int kLava = 11;

using testing_support::LogLines;

// A headless engine with the game's physics settings, the shipped particle templates, a silent
// sound player and a level controller that only carries the contact effect.
class LiquidsTest : public testing_support::EngineFixture {
  protected:
    // Both component sets are registered before the SceneManager gets the registry, since
    // templates can only be instantiated when their component types are known. Physics is added
    // before any test object exists, so the helpers can create colliders and bodies right away.
    void SetUp() override {
        engine::registerEngineComponents(registry);
        game::registerLiquidComponents(registry);
        std::string error;
        // The settings come from the bundled content, so the layer names looked up by the tests
        // are the game's own. If the file can't be turned into settings, the ASSERT below leaves
        // SetUp and the test body doesn't run.
        auto settings = engine::PhysicsSettings::fromJson(
            engine::readJsonFile(engine::ContentPaths::bundled().root / "settings/physics.json",
                                 "physics.json"),
            error);
        ASSERT_TRUE(settings) << error;
        physics = &engine().addSystem<engine::PhysicsWorld>(*settings);
        scenes = &engine().addSystem<engine::SceneManager>(engine(), registry);

        // Statics outlive a test, so they are reset before this test's SoundManager is created;
        // otherwise state from an earlier player could leak into it.
        game::SoundManager::resetStatics();
        engine::AudioSystem::Options options;
        // No audio device is opened, yet clips still load and the playback position still
        // advances, which the lava burn test measures.
        options.openDevice = false;
        options.assetRoot = PINFISH_ASSET_DIR;
        engine().addSystem<engine::AudioSubsystem>(options);
        sound = world().createObject("SoundManager")->addComponent<game::SoundManager>();

        // The controller stays unborn (its object is inactive): the liquids only read its effect.
        GameObject* controller = world().createObject("GameManager");
        // Deactivating the object has to come before addComponent; the other way round, the
        // controller could start up before it is switched off. The effect below is a child of this
        // object and so is inactive too: it serves as a template and isn't counted as a live
        // effect.
        controller->setActive(false);
        manager = controller->addComponent<game::GameManager>();
        GameObject* effectObject = world().createObject("ContactEffect", controller);
        contactEffect = effectObject->addComponent<engine::ParticleEffect>();
        contactEffect->settings.name = "Contact";
        manager->lavaWaterContactEffect = contactEffect;
        game::GameManager::Instance = manager;
    }
    // Instance is cleared before the base teardown so that nothing can reach the controller
    // through the static while the world goes away. The sound statics are reset last, after
    // anything the teardown itself might still do with them.
    void TearDown() override {
        game::GameManager::Instance = nullptr;
        EngineFixture::TearDown();
        game::SoundManager::resetStatics();
    }

    // Pairs a template path with the SceneManager's library. The reference gets the library's
    // address, so it is usable only after SetUp and as long as the SceneManager lives.
    engine::TemplateRef templateRef(std::string path) { return {std::move(path), &scenes->templates()}; }

    // A failed load is reported through EXPECT, which doesn't stop the test, and the root is
    // returned regardless. The error text is read only on failure, because a successful result has
    // no error to dereference.
    GameObject* copyOf(std::string_view path, Vec2 at, GameObject* parent = nullptr) {
        auto made = scenes->templates().instantiateAt(world(), path, at, parent);
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error->text());
        return made.root();
    }
    // A fresh copy already starts as WATER, so asking for WATER here changes nothing, while LAVA
    // or GAS goes through a real state change with its new image and gravity.
    DynamicParticle* dynamicParticle(Vec2 at, STATES state) {
        auto* p = copyOf(game::ParticleGenerator::kTemplatePath, at)->getComponent<DynamicParticle>();
        p->SetState(state);
        return p;
    }
    // The box is 0.5 high and centred on y, so floorAt(-1) has its surface at -0.75. A particle
    // placed at y = -0.62 with a radius of 0.12 to 0.15 therefore starts out resting on it.
    // Without a Rigidbody the floor doesn't move.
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
        // These defaults are set before setup runs, so a test can override them: the lava tests
        // swap the template and the spout tests turn isPipe on.
        creator->waterParticle = templateRef("WaterParticle");
        creator->isPipe = false;
        setup(*creator);
        world().endBatch();
        return creator;
    }
    // Adds one for each found effect whose settings carry the name. Templates kept under inactive
    // objects don't count, so a result of 0 means that no copy was made even though the template
    // exists.
    int liveEffectsNamed(std::string_view name) {
        int n = 0;
        for (auto* e : world().findObjectsOfType<engine::ParticleEffect>()) n += e->settings.name == name;
        return n;
    }
    // Counts children that have a Rigidbody and aren't marked destroyed. The isDestroyed check
    // matters because a destroyed child can still be listed under its parent until it is actually
    // removed.
    static int particleChildren(const GameObject& parent) {
        int n = 0;
        for (GameObject* child : parent.children())
            n += !child->isDestroyed() && child->getComponent<engine::Rigidbody>() != nullptr;
        return n;
    }

    engine::ComponentRegistry registry;
    // Declared before services, whose initializer takes its address: members are built in
    // declaration order and destroyed in reverse, so the store outlives its user.
    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
    // These pointers are filled by SetUp and don't own anything; the engine and the world do. A
    // test that destroys one of the objects, as one does with the sound player, must not use the
    // pointer afterwards.
    engine::PhysicsWorld* physics = nullptr;
    engine::SceneManager* scenes = nullptr;
    game::SoundManager* sound = nullptr;
    game::GameManager* manager = nullptr;
    engine::ParticleEffect* contactEffect = nullptr;
    LogLines log;
};

// --- WaterCreator: grid

TEST_F(LiquidsTest, EmptyGridMakesNothing) {
    // A zero in either dimension leaves no cells, and {-2, 3} shows that a negative count is
    // treated the same way.
    const int sizes[][2] = {{0, 4}, {3, 0}, {0, 0}, {-2, 3}};
    for (auto [rows, columns] : sizes) {
        auto* creator = makeCreator([&](WaterCreator& c) {
            c.rows = rows;
            c.columns = columns;
        });
        // The first frame gives the creator its chance to lay the grid; the second would reveal
        // particles that arrive late.
        step(2);
        EXPECT_TRUE(creator->gameObject().children().empty()) << rows << " x " << columns;
    }
}

TEST_F(LiquidsTest, WaterGridSitsOneUnitApartWithScaledGravity) {
    clock().setTimeScale(0);  // no physics steps: the particles stay where they were made
    auto* creator = makeCreator(
        [](WaterCreator& c) {
            c._liquidType = WaterCreator::liquidType::water;
            c.rows = 3;
            c.columns = 4;
            c.GScale = 2;
        },
        {2, 5});
    step(1);
    const auto& kids = creator->gameObject().children();
    ASSERT_EQ(kids.size(), 12u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // Children are in row-major order, with rows going down. For r = 2, c = 1 the index is
            // 2 * 4 + 1 = 9, the local position is (1, -2), and with the creator at (2, 5) the
            // world position is (3, 3).
            GameObject* p = kids[std::size_t(r * 4 + c)];
            EXPECT_NEAR(p->transform().localPosition().x, float(c), 1e-5f);
            EXPECT_NEAR(p->transform().localPosition().y, float(-r), 1e-5f);
            EXPECT_NEAR(p->transform().position().x, 2.0f + float(c), 1e-5f);
            EXPECT_NEAR(p->transform().position().y, 5.0f - float(r), 1e-5f);
            EXPECT_EQ(p->layer(), kWater);
            // GScale is 2 and the expected gravity scale is 12, so a water grid applies six times
            // GScale. Lava grids ignore GScale, as a later test checks.
            EXPECT_FLOAT_EQ(p->getComponent<engine::Rigidbody>()->gravityScale(), 12.0f);
        }
}

TEST_F(LiquidsTest, ScaledCreatorPacksTheGridButKeepsTheDropSize) {
    clock().setTimeScale(0);
    GameObject* container = world().createObject("Water");
    container->transform().setLocalScale({2, 2});
    auto* creator = makeCreator(
        [&](WaterCreator& c) {
            c._liquidType = WaterCreator::liquidType::water;
            c.rows = 2;
            c.columns = 2;
            c.waterContainer = container;
        },
        {1, 1});
    // The scale has to be set before the first step, because that is when the grid is laid.
    // Scaling a finished grid would also give a spacing of 0.27, but it would shrink the drops
    // with it.
    creator->transform().setLocalScale({0.27f, 0.27f});
    step(1);
    const auto& kids = creator->gameObject().children();
    ASSERT_EQ(kids.size(), 4u);
    // With two columns, children 0 and 1 share a row while 0 and 2 share a column. One local unit
    // under a scale of 0.27 is 0.27 in the world.
    EXPECT_NEAR(kids[1]->transform().position().x - kids[0]->transform().position().x, 0.27f, 1e-5f);
    EXPECT_NEAR(kids[0]->transform().position().y - kids[2]->transform().position().y, 0.27f, 1e-5f);
    for (GameObject* p : kids) {
        // The drops hang under a parent scaled by 0.27, so a world scale of 1 needs a local scale
        // of about 1 / 0.27 = 3.7.
        EXPECT_NEAR(p->transform().lossyScale().x, 1, 1e-5f);
        EXPECT_NEAR(p->transform().lossyScale().y, 1, 1e-5f);
    }
    // Poured drops keep their size under a scaled container too.
    GameObject* poured = creator->Pour();
    // A poured drop goes under the container, which is scaled by 2, so its local scale must be 0.5
    // to end up at 1 in the world.
    ASSERT_NE(poured, nullptr);
    EXPECT_NEAR(poured->transform().lossyScale().x, 1, 1e-5f);
}

TEST_F(LiquidsTest, LavaGridKeepsTheTemplatesGravity) {
    clock().setTimeScale(0);
    auto* creator = makeCreator([&](WaterCreator& c) {
        c.waterParticle = templateRef("LavaParticle");
        c.rows = 2;
        c.columns = 2;
        // A value the lava grid has to ignore; if it were applied as it is for water, the gravity
        // comparison below would fail.
        c.GScale = 5;
    });
    step(1);
    // Reading the gravity from a fresh copy instead of writing a number keeps the test valid when
    // the template is retuned. The copy isn't a child of the creator, so it doesn't disturb the
    // count of four.
    const float templateGravity =
        copyOf("LavaParticle", {20, 20})->getComponent<engine::Rigidbody>()->gravityScale();
    ASSERT_EQ(creator->gameObject().children().size(), 4u);
    for (GameObject* p : creator->gameObject().children()) {
        EXPECT_EQ(p->layer(), kLava);
        EXPECT_FLOAT_EQ(p->getComponent<engine::Rigidbody>()->gravityScale(), templateGravity);
    }
}

TEST_F(LiquidsTest, LavaGlowAndSmokeSitOnTheMiddleColumn) {
    struct Case {
        int rows, columns;
        int glowRow, smokeRow, column;
    };
    // The column is columns / 2 in whole numbers: 5 and 4 both give 2, 3 gives 1, and 1 gives 0.
    // The glow rows match rows * 3 / 4 rounded down: 4 gives 3, 1 gives 0, and 7 gives 21 / 4 = 5.
    // Smoke sits on the top row throughout.
    const Case cases[] = {
        {4, 5, 3, 0, 2},  // odd columns: the middle one; 4 rows: glow on row 3
        {4, 4, 3, 0, 2},  // even: the right one of the two middle columns
        {1, 3, 0, 0, 1},  // one row: glow and smoke on the same particle
        {7, 1, 5, 0, 0},
    };
    GameObject* effects = world().createObject("Effects");
    // Keeps both templates inactive, so that only the copies attached to particles take part.
    effects->setActive(false);
    auto* glow = world().createObject("Glow", effects)->addComponent<engine::ParticleEffect>();
    glow->settings.name = "Glow";
    glow->settings.looping = true;
    auto* smoke = world().createObject("Smoke", effects)->addComponent<engine::ParticleEffect>();
    smoke->settings.name = "Smoke";
    smoke->settings.looping = true;
    // The creators of all four cases pile up at the origin, since none is removed between cases.
    // With the clock stopped their particles can't push each other, and effect and particle
    // positions stay comparable.
    clock().setTimeScale(0);
    for (const Case& k : cases) {
        auto* creator = makeCreator([&](WaterCreator& c) {
            c.waterParticle = templateRef("LavaParticle");
            c.rows = k.rows;
            c.columns = k.columns;
            c.lavaParticleRef = glow;
            c.lavaSmokeRef = smoke;
        });
        step(1);
        const auto& kids = creator->gameObject().children();
        ASSERT_EQ(int(kids.size()), k.rows * k.columns);
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < k.columns; ++c) {
                GameObject* p = kids[std::size_t(r * k.columns + c)];
                int glows = 0, smokes = 0;
                // Looks below the particle, where the copies are attached. The position checks
                // require an effect to sit exactly on its particle, not merely to be parented to
                // it.
                for (auto* e : p->getComponentsInChildren<engine::ParticleEffect>()) {
                    glows += e->settings.name == "Glow";
                    smokes += e->settings.name == "Smoke";
                    EXPECT_NEAR(e->transform().position().x, p->transform().position().x, 1e-5f);
                    EXPECT_NEAR(e->transform().position().y, p->transform().position().y, 1e-5f);
                }
                const bool middle = c == k.column;
                // Checking each cell, not just the middle one, also catches a surplus copy
                // elsewhere. In the 1x3 case the cell r = 0, c = 1 must have one glow and one
                // smoke.
                EXPECT_EQ(glows, middle && r == k.glowRow ? 1 : 0)
                    << k.rows << "x" << k.columns << " r" << r << " c" << c;
                EXPECT_EQ(smokes, middle && r == k.smokeRow ? 1 : 0)
                    << k.rows << "x" << k.columns << " r" << r << " c" << c;
            }
    }
}

TEST_F(LiquidsTest, LavaGridWithoutEffectTemplatesAndWaterGridMakeNoEffects) {
    GameObject* effects = world().createObject("Effects");
    effects->setActive(false);
    auto* glow = world().createObject("Glow", effects)->addComponent<engine::ParticleEffect>();
    glow->settings.name = "Glow";
    // Neither effect reference is set for this lava grid, so the creator has to cope with both
    // being empty.
    makeCreator([&](WaterCreator& c) {
        c.waterParticle = templateRef("LavaParticle");
        c.rows = 4;
        c.columns = 3;
    });
    // Water never carries the lava look, even with the templates set.
    makeCreator([&](WaterCreator& c) {
        c._liquidType = WaterCreator::liquidType::water;
        c.rows = 4;
        c.columns = 3;
        c.lavaParticleRef = glow;
        c.lavaSmokeRef = glow;
    });
    step(2);
    // Both references of the water creator point to the template named Glow, so this one count
    // covers a stray glow as well as stray smoke. The inactive template itself isn't counted.
    EXPECT_EQ(liveEffectsNamed("Glow"), 0);
}

// --- WaterCreator: spout

TEST_F(LiquidsTest, SpoutPoursTwentyASecondEachLivingFiveSeconds) {
    physics->setGravity({0, 0});
    GameObject* container = world().createObject("Water");
    auto* spout = makeCreator([&](WaterCreator& c) {
        c.isPipe = true;
        c.waterContainer = container;
    });
    spout->transform().setPosition({-4, 0});
    // A drop is poured each 0.05 s, which is three frames at 60 per second, so 60 frames give 20
    // drops.
    step(60);
    EXPECT_EQ(particleChildren(*container), 20);
    // Each poured copy logs one line that ends in the template's name, so the log must agree with
    // the number of children.
    EXPECT_EQ(log.count(game::LogText::particleCreated + std::string("WaterParticle")), 20);
    // A Ref turns false once its object is destroyed, so it can be tested after the drop is gone,
    // where a raw pointer would dangle.
    Ref<GameObject> first = container->children().front();

    // The first copy was poured at frame 3, so it goes at 3/60 + 5 s.
    advanceSeconds(5.0 - 60 * kFrame + 2 * kFrame);
    // This is frame 60 + 300 - 60 + 2 = 302. The first drop came at frame 3 and is due at 303, so
    // it must still exist here, and the two further steps to frame 304 must remove it.
    EXPECT_TRUE(first) << "gone before its five seconds";
    step(2);
    EXPECT_FALSE(first);
    advanceSeconds(5);
    // Steady state: five seconds of pouring alive at once.
    EXPECT_NEAR(particleChildren(*container), 100, 1);
    // The container keeps the drops independent of the spout's own transform, so the spout must
    // have no children itself.
    EXPECT_EQ(spout->gameObject().children().size(), 0u) << "poured particles belong to the container";
}

TEST_F(LiquidsTest, PouredParticleLeavesAlongTheSpoutsRight) {
    // Without gravity, the velocity read below comes from the pour alone. isPipe stays off, so the
    // explicit Pour call is the only source of drops in the container.
    physics->setGravity({0, 0});
    GameObject* container = world().createObject("Water");
    auto* spout = makeCreator(
        [&](WaterCreator& c) {
            c.waterContainer = container;
            c.velocityFactor = 2.5f;
        },
        {1, 2});
    // A quarter turn makes the spout's right direction (0, 1). Multiplied by the velocity factor
    // of 2.5, this gives the expected velocity (0, 2.5).
    spout->transform().setRotation(90);
    step(1);
    GameObject* p = spout->Pour();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), container);
    EXPECT_NEAR(p->transform().position().x, 1, 1e-5f);
    EXPECT_NEAR(p->transform().position().y, 2, 1e-5f);
    Vec2 v = p->getComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 0, 1e-4f);
    EXPECT_NEAR(v.y, 2.5f, 1e-4f);
}

TEST_F(LiquidsTest, DisabledSpoutPoursNothingAndResumesItsInterval) {
    GameObject* container = world().createObject("Water");
    auto* spout = makeCreator([&](WaterCreator& c) {
        c.isPipe = true;
        c.waterContainer = container;
    });
    step(2);  // two thirds of an interval
    ASSERT_EQ(particleChildren(*container), 0);
    // Two frames add up to about 0.033 s of the 0.05 s interval. This partial time must survive
    // the pause neither growing nor being reset.
    const float stored = spout->interval;
    EXPECT_GT(stored, 0.03f);
    spout->setEnabled(false);
    // Two seconds would be enough for 40 drops if a disabled spout still poured.
    step(120);
    EXPECT_EQ(particleChildren(*container), 0);
    EXPECT_FLOAT_EQ(spout->interval, stored);
    spout->setEnabled(true);
    step(1);  // the stored interval plus one frame reaches 0.05 s
    EXPECT_EQ(particleChildren(*container), 1);

    // Not a spout: only the grid at start, no pouring.
    auto* still = makeCreator([&](WaterCreator& c) { c.waterContainer = container; });
    // With the spout off, the plain creator is the only one that could add a drop during the next
    // second. The single earlier drop is well within its five seconds, so the count must stay at
    // 1.
    spout->setEnabled(false);
    step(60);
    EXPECT_EQ(particleChildren(*container), 1);
    // The interval timer advances only for a pipe, so here it stays at exactly zero.
    EXPECT_EQ(still->interval, 0);
}

// --- DynamicParticle

TEST_F(LiquidsTest, DynamicParticleStartsAsWaterShowingItsWaterImage) {
    GameObject* o = copyOf(game::ParticleGenerator::kTemplatePath, {0, 0});
    auto* p = o->getComponent<DynamicParticle>();
    EXPECT_EQ(p->currentState, STATES::WATER);
    // Images are indexed by look: 0 is water, 1 is gas and 2 is lava. One is active at a time, and
    // currentImage must refer to that one.
    EXPECT_EQ(p->currentImage.get(), p->particleImages[0].get());
    EXPECT_TRUE(p->particleImages[0]->activeSelf());
    EXPECT_FALSE(p->particleImages[1]->activeSelf());
    EXPECT_FALSE(p->particleImages[2]->activeSelf());
    EXPECT_FLOAT_EQ(o->getComponent<engine::Rigidbody>()->gravityScale(), 1.0f);

    p->SetState(STATES::LAVA);
    EXPECT_EQ(p->currentImage.get(), p->particleImages[2].get());
    EXPECT_FALSE(p->particleImages[0]->activeSelf());
    EXPECT_TRUE(p->particleImages[2]->activeSelf());
    // Gravity follows the state: 1 for water, 0.3 for lava and, as the gas test shows, 0 for gas.
    EXPECT_FLOAT_EQ(o->getComponent<engine::Rigidbody>()->gravityScale(), 0.3f);

    // The same state again changes nothing (no halving, no restart of its life).
    p->SetState(STATES::GAS);
    const float life = p->particleLifeTime;
    p->SetState(STATES::GAS);
    EXPECT_FLOAT_EQ(p->particleLifeTime, life);
    // Turning to gas halves the remaining life, here from 3 to 1.5. If a repeated GAS call weren't
    // ignored, it would be halved again to 0.75.
    EXPECT_FLOAT_EQ(life, 1.5f);

    // Taken before NONE, because that state destroys the particle and the raw pointers become
    // invalid in the following frame.
    Ref<GameObject> ref = o;
    p->SetState(STATES::NONE);
    step(1);
    EXPECT_FALSE(ref);
}

TEST_F(LiquidsTest, WaterTouchingLavaTurnsToGasRisesAndVanishesAtHalfItsLife) {
    floorAt(-1);
    // The lava starts on the floor and the water 0.4 above it. Their radii add up to at most 0.3,
    // so they don't touch at first and the change has to come from the water falling onto the
    // lava.
    DynamicParticle* lava = dynamicParticle({0, -0.6f}, STATES::LAVA);
    DynamicParticle* water = dynamicParticle({0, -0.2f}, STATES::WATER);
    Ref<GameObject> waterObject = &water->gameObject();
    Ref<GameObject> lavaObject = &lava->gameObject();
    const int gasLayer = physics->layerFromName("Gas");

    // -1 stands for "not yet". The loop allows up to two seconds of frames and stops at the first
    // one in which the water is seen as gas; the later timing counts from that moment.
    double changedAt = -1;
    for (int i = 0; i < 120 && changedAt < 0; ++i) {
        step(1);
        if (water->currentState == STATES::GAS) changedAt = clock().time();
    }
    ASSERT_GE(changedAt, 0) << "the water never turned to gas";
    EXPECT_EQ(water->gameObject().layer(), gasLayer);
    EXPECT_FLOAT_EQ(water->particleLifeTime, 1.5f);
    EXPECT_FLOAT_EQ(water->gameObject().getComponent<engine::Rigidbody>()->gravityScale(), 0);
    EXPECT_EQ(water->currentImage.get(), water->particleImages[1].get());
    EXPECT_EQ(lava->currentState, STATES::LAVA) << "lava touching water stays lava";
    // Becoming lava doesn't move a DynamicParticle to the lava layer; of the changes in this test,
    // only gas switches layers.
    EXPECT_EQ(lava->gameObject().layer(), kWater);

    const float y0 = water->transform().position().y;
    // Half of the 1.5 s life. The particle's scale follows the share of life left, so it should be
    // near 0.5; a frame is worth about 0.011, which the tolerance easily covers.
    advanceSeconds(0.75);
    EXPECT_GT(water->transform().position().y, y0 + 0.5f) << "gas rises";
    EXPECT_NEAR(water->transform().localScale().x, 0.5f, 0.05f) << "halfway through its life";
    while (clock().time() < changedAt + 1.5 - 2 * kFrame) step(1);
    // The loop stops within two frames of the end of the 1.5 s, so the gas must still exist here,
    // and three more frames carry it past the end.
    EXPECT_TRUE(waterObject) << "gone early";
    step(3);
    EXPECT_FALSE(waterObject);
    EXPECT_TRUE(lavaObject);
}

TEST_F(LiquidsTest, OnlyLavaTaggedDynamicParticlesTurnWaterToGas) {
    floorAt(-1);
    struct Case {
        const char* what;
        STATES below;
        const char* tag;
    };
    // The second case has the LAVA state but the wrong tag, so it shows that the state isn't
    // enough: water reacts only when both the tag and the state match.
    const Case cases[] = {{"water on water", STATES::WATER, "DynamicParticle"},
                          {"water on untagged lava", STATES::LAVA, "Untagged"}};
    float x = -2;
    for (const Case& k : cases) {
        DynamicParticle* below = dynamicParticle({x, -0.6f}, k.below);
        below->gameObject().setTag(k.tag);
        DynamicParticle* above = dynamicParticle({x, -0.2f}, STATES::WATER);
        step(60);
        EXPECT_EQ(above->currentState, STATES::WATER) << k.what;
        EXPECT_EQ(below->currentState, k.below) << k.what;
        // The floor reaches from -3 to 3, and the pairs stand at x = -2 and x = 0, too far apart
        // to touch each other.
        x += 2;
    }
}

TEST_F(LiquidsTest, ParticleStretchesWithSidewaysSpeed) {
    physics->setGravity({0, 0});
    DynamicParticle* p = dynamicParticle({0, 0}, STATES::WATER);
    auto* body = p->gameObject().getComponent<engine::Rigidbody>();
    // A maximum speed of 0 means no cap. The speed set next is about 10.8, and a cap could cut it
    // and change the stretch.
    body->setMaxSpeed(0);
    body->setVelocity({6, -9});
    step(1);
    // The width grows by the sideways speed divided by 30: 1 + 6 / 30 = 1.2. The downward 9 adds
    // nothing. The stretch applies to the image, not to the particle object with its collider.
    EXPECT_NEAR(p->currentImage->transform().localScale().x, 1 + 6.0f / 30, 1e-3f);
    EXPECT_FLOAT_EQ(p->currentImage->transform().localScale().y, 1);
}

// --- ParticleGenerator

TEST_F(LiquidsTest, GeneratorLaysOutLongLivedParticlesInItsState) {
    clock().setTimeScale(0);
    // The batch holds back the generator's startup until rows, columns and state are set; without
    // it the generator could lay out its grid from default values.
    world().beginBatch();
    GameObject* o = world().createObject("Water");
    o->transform().setPosition({1, 1});
    auto* gen = o->addComponent<game::ParticleGenerator>();
    gen->rows = 2;
    gen->columns = 3;
    gen->particlesState = STATES::LAVA;
    world().endBatch();
    step(1);
    const auto& kids = o->children();
    ASSERT_EQ(kids.size(), 6u);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Rows go down and cells are 0.33 apart. For r = 1, c = 2 the index is 5 and the local
            // position (0.66, -0.33).
            GameObject* p = kids[std::size_t(r * 3 + c)];
            EXPECT_NEAR(p->transform().localPosition().x, 0.33f * float(c), 1e-5f);
            EXPECT_NEAR(p->transform().localPosition().y, -0.33f * float(r), 1e-5f);
            EXPECT_TRUE(p->compareTag("DynamicParticle"));
            auto* d = p->getComponent<DynamicParticle>();
            EXPECT_EQ(d->currentState, STATES::LAVA);
            EXPECT_FLOAT_EQ(d->particleLifeTime, 1000.0f);
            EXPECT_FLOAT_EQ(p->getComponent<engine::Rigidbody>()->gravityScale(), 0.3f);
        }
    // Nothing more is made later.
    clock().setTimeScale(1);
    step(60);
    EXPECT_EQ(o->children().size(), 6u);
    // After one second of a 1000-second life the scale is about 0.999. With the usual short life
    // it would already have shrunk visibly.
    EXPECT_GT(kids[0]->transform().localScale().x, 0.99f) << "a thousandth per second";
}

TEST_F(LiquidsTest, GeneratorGasGetsTheLongLifeNotHalfOfIt) {
    world().beginBatch();
    GameObject* o = world().createObject("Gas");
    auto* gen = o->addComponent<game::ParticleGenerator>();
    gen->rows = 1;
    gen->columns = 2;
    gen->particlesState = STATES::GAS;
    world().endBatch();
    step(1);
    ASSERT_EQ(o->children().size(), 2u);
    for (GameObject* p : o->children()) {
        EXPECT_EQ(p->layer(), physics->layerFromName("Gas"));
        // Entering GAS halves the life, so a full 1000 is possible only if the long life is
        // assigned after the state. In the opposite order this would be 500.
        EXPECT_FLOAT_EQ(p->getComponent<DynamicParticle>()->particleLifeTime, 1000.0f);
    }
}

TEST_F(LiquidsTest, GeneratorWithoutTemplatesSaysSoAndMakesNothing) {
    engine::ComponentRegistry bare;  // a library whose registry lacks DynamicParticle
    engine::registerEngineComponents(bare);
    engine::TemplateLibrary library(bare, engine::ContentPaths::bundled());
    world().beginBatch();
    GameObject* o = world().createObject("Water");
    auto* gen = o->addComponent<game::ParticleGenerator>();
    gen->rows = 3;
    gen->columns = 3;
    // Only the library's address is passed on, so the local library has to stay alive while the
    // steps below run the generator.
    gen->setTemplates(&library);
    world().endBatch();
    // Counted after the setup so that only lines from the generator's run are compared. Nine cells
    // that each reported the failure would add nine lines instead of one.
    const auto before = log.lines.size();
    step(2);
    EXPECT_TRUE(o->children().empty());
    EXPECT_EQ(log.lines.size(), before + 1) << "one error, not one per cell";
}

// --- LavaParticle

TEST_F(LiquidsTest, LavaBurnsAwayWithTheWaterItTouchesAfterOneSecond) {
    floorAt(-1);
    // The three centres are 0.24 apart and the radii are at least 0.12, so both water drops touch
    // the lava from the start while the two drops stay clear of each other.
    GameObject* lava = copyOf("LavaParticle", {0, -0.62f});
    GameObject* left = copyOf("WaterParticle", {-0.24f, -0.62f});
    GameObject* right = copyOf("WaterParticle", {0.24f, -0.62f});
    Ref<GameObject> refs[] = {lava, left, right};
    step(2);  // the first physics step: both contacts begin
    // One effect per water drop touched, although a single lava particle is involved in both
    // contacts.
    EXPECT_EQ(liveEffectsNamed("Contact"), 2);
    ASSERT_NE(sound->source2, nullptr);
    EXPECT_TRUE(sound->IsSource2Playing());
    EXPECT_EQ(std::filesystem::path(sound->source2->clip()->path()).filename(), "sizzle.wav");
    // Kept as a baseline, because the clip has already played for a moment by the time the
    // contacts are checked.
    const double started = sound->source2->playbackPosition();

    advanceSeconds(0.9);
    for (auto& r : refs) EXPECT_TRUE(r) << "kept for its second";
    // One sizzle: a second contact did not restart it.
    EXPECT_NEAR(sound->source2->playbackPosition(), started + 0.9, 2 * kFrame);
    // Brings the time since contact to a little over 1.05 s, past the one-second delay. The lava
    // and both drops must then go together.
    advanceSeconds(0.15);
    for (auto& r : refs) EXPECT_FALSE(r);
}

TEST_F(LiquidsTest, LavaLeavesAPlayingSourceAlone) {
    floorAt(-1);
    // Occupies the second source before the contact. Lava starts its sizzle only when that source
    // is idle, so the splash clip must still be loaded afterwards, while the contact effect
    // appears as usual.
    sound->PlaySource2Clip(game::SoundClips::kWaterGoalReached, 0);
    ASSERT_TRUE(sound->IsSource2Playing());
    copyOf("LavaParticle", {0, -0.62f});
    copyOf("WaterParticle", {0.24f, -0.62f});
    step(2);
    EXPECT_EQ(liveEffectsNamed("Contact"), 1);
    EXPECT_EQ(std::filesystem::path(sound->source2->clip()->path()).filename(), "splash.wav");
}

TEST_F(LiquidsTest, LavaIgnoresWhatIsNotWaterAndWorksWithoutControllerOrSound) {
    floorAt(-1);
    Ref<GameObject> lava = copyOf("LavaParticle", {0, -0.62f});
    Ref<GameObject> other = copyOf("LavaParticle", {0.24f, -0.62f});
    // One and a half seconds, longer than the one-second burn delay, so a reaction between the two
    // touching lava particles would have removed them by now.
    step(90);
    EXPECT_TRUE(lava);
    EXPECT_TRUE(other);
    EXPECT_EQ(liveEffectsNamed("Contact"), 0);

    game::GameManager::Instance = nullptr;
    // The object is destroyed and a frame is run so that the SoundManager clears its own static.
    // The assertion confirms it, because otherwise the next contact would still find a player. The
    // fixture's sound pointer is invalid from here on.
    world().destroy(&sound->gameObject());
    step(1);
    ASSERT_EQ(game::SoundManager::obj, nullptr);
    // This drop touches only the first lava particle. The second is 0.48 away, more than two radii
    // of 0.15, so it must survive the burn.
    Ref<GameObject> water = copyOf("WaterParticle", {-0.24f, -0.62f});
    advanceSeconds(1.1);
    EXPECT_FALSE(water);
    EXPECT_FALSE(lava);
    EXPECT_TRUE(other);
}

// --- LavaDestroyer

TEST_F(LiquidsTest, DrainRemovesLavaAtOnceAndLetsWaterBe) {
    physics->setGravity({0, 0});
    GameObject* drain = world().createObject("Drain");
    auto* area = drain->addComponent<engine::BoxCollider>();
    // The trigger covers x from -2 to 2, so both particles start inside it. As a trigger it
    // reports the overlap without pushing them, and with no gravity they stay where they are.
    area->setSize({4, 1});
    area->setTrigger(true);
    drain->addComponent<game::LavaDestroyer>();
    Ref<GameObject> lava = copyOf("LavaParticle", {1, 0});
    Ref<GameObject> water = copyOf("WaterParticle", {-1, 0});
    // Saved now, because the lava no longer exists when the position of its effect is checked.
    const Vec2 lavaAt = lava->transform().position();

    for (int i = 0; i < 10 && lava; ++i) {
        // A frame doesn't have to contain a physics step, so the step count is compared around it.
        // The lava is required to be gone only after a frame that really stepped; ten frames limit
        // the wait.
        const auto stepsBefore = physics->stepCount();
        step(1);
        if (physics->stepCount() > stepsBefore) {
            EXPECT_FALSE(lava) << "gone at the end of the frame of its first step inside";
            break;
        }
    }
    EXPECT_FALSE(lava);
    // The drain shows the same contact effect as lava meeting water, once, at the place where the
    // lava was.
    ASSERT_EQ(liveEffectsNamed("Contact"), 1);
    for (auto* e : world().findObjectsOfType<engine::ParticleEffect>())
        if (e->settings.name == "Contact") {
            EXPECT_NEAR(e->transform().position().x, lavaAt.x, 1e-3f);
            EXPECT_NEAR(e->transform().position().y, lavaAt.y, 1e-3f);
        }
    // Half a second more inside the trigger shows that the water isn't merely removed later than
    // the lava.
    step(30);
    EXPECT_TRUE(water);
}

// --- BlurController

TEST_F(LiquidsTest, BlurControllerDrivesTheLiquidLayersBelowIt) {
    GameObject* cam = world().createObject("Main Camera");
    auto* own = cam->addComponent<engine::LiquidRenderer>();
    auto* child = world().createObject("Lava look", cam)->addComponent<engine::LiquidRenderer>();
    auto* elsewhere = world().createObject("Elsewhere")->addComponent<engine::LiquidRenderer>();
    // A value that differs from what the controller sets, so any reach beyond its own object and
    // children would show.
    elsewhere->iterations = 7;
    // Starts away from 4, which proves that the controller sets downsample itself instead of
    // finding it right by default.
    own->downsample = 2;
    auto* blur = cam->addComponent<game::BlurController>();
    blur->iterations = 5;
    blur->blurSpread = 1.25f;
    step(1);
    for (auto* l : {own, child}) {
        EXPECT_EQ(l->iterations, 5);
        EXPECT_FLOAT_EQ(l->blurSpread, 1.25f);
        EXPECT_EQ(l->downsample, 4);
    }
    EXPECT_EQ(elsewhere->iterations, 7);

    // Changes show from the next frame; values from content that make no sense are held in range.
    struct Case {
        int iterations;
        float spread;
        int wantIterations;
        float wantSpread;
    };
    // Negative values are raised to 0, and 100000 iterations are cut to 16. The spreads 0.3 and
    // 0.6 pass through unchanged.
    const Case cases[] = {{2, 0.3f, 2, 0.3f}, {-1, -0.5f, 0, 0}, {100000, 0.6f, 16, 0.6f}};
    for (const Case& k : cases) {
        blur->iterations = k.iterations;
        blur->blurSpread = k.spread;
        step(1);
        EXPECT_EQ(own->iterations, k.wantIterations) << k.iterations;
        EXPECT_FLOAT_EQ(own->blurSpread, k.wantSpread) << k.spread;
    }
}

// --- The shipped particle templates

TEST_F(LiquidsTest, ShippedTemplatesAreSmallCappedParticlesOnTheirLayers) {
    struct Case {
        const char* path;
        int layer;
        const char* tag;
    };
    const Case cases[] = {{"WaterParticle", kWater, "Untagged"},
                          {"LavaParticle", kLava, "Untagged"},
                          {"LiquidPhysics/DynamicParticle", kWater, "DynamicParticle"}};
    for (const Case& k : cases) {
        GameObject* o = copyOf(k.path, {0, 0});
        ASSERT_NE(o, nullptr) << k.path;
        EXPECT_EQ(o->layer(), k.layer) << k.path;
        EXPECT_EQ(o->tag(), k.tag) << k.path;
        auto* body = o->getComponent<engine::Rigidbody>();
        auto* circle = o->getComponent<engine::CircleCollider>();
        ASSERT_TRUE(body && circle) << k.path;
        // The contact tests rely on this range: at 0.12 or more, two particles placed 0.24 apart
        // touch.
        EXPECT_GE(circle->radius(), 0.12f) << k.path;
        EXPECT_LE(circle->radius(), 0.15f) << k.path;
        EXPECT_FALSE(body->isBullet()) << k.path;
        // The cap keeps one step's travel to a fraction of a 0.35-unit wall.
        EXPECT_GT(body->maxSpeed(), 0) << k.path;
        // A particle may travel at most 0.2 units in one physics step, less than the 0.35 of a
        // thin wall, so it can't jump from one side to the other between two steps.
        EXPECT_LE(body->maxSpeed() * engine::Clock::kFixedDeltaTime, 0.2f + 1e-6f) << k.path;
        EXPECT_FALSE(o->getComponentsInChildren<engine::LiquidParticle>(true).empty()) << k.path;
        world().destroy(o);
    }
    // Continuous collision is off for the world as well as for the bodies, so the speed cap has to
    // prevent tunnelling on its own.
    EXPECT_FALSE(physics->settings().continuousPhysics);
}

// Drive particles at a wall with a pull far stronger than a level's: with the cap none gets
// through; without it they tunnel, so the cap is what holds them.
TEST_F(LiquidsTest, SpeedCapKeepsParticlesBehindAThinWall) {
    physics->setGravity({60, 0});
    GameObject* wall = world().createObject("Wall");
    // The wall spans x from -0.175 to 0.175 and y from -20 to 20. The particles start between y =
    // -9 and 8.7, so going around it isn't a likely way past.
    wall->addComponent<engine::BoxCollider>()->setSize({0.35f, 40});
    // The second pass is the control: it differs from the first only in the missing cap.
    for (bool capped : {true, false}) {
        std::vector<engine::Rigidbody*> bodies;
        for (int i = 0; i < 60; ++i) {
            // Three staggered columns keep the nearest centres about 0.42 apart, more than two
            // radii of 0.15, so the particles don't start overlapped. The long run-up matters: at
            // gravity scale 1 and without drag, 20 units under a pull of 60 give sqrt(2 * 60 *
            // 20), about 49 units per second.
            GameObject* p = copyOf("WaterParticle", {-20 - 0.3f * float(i % 3), -9 + 0.3f * float(i)});
            auto* body = p->getComponent<engine::Rigidbody>();
            if (!capped) body->setMaxSpeed(0);
            bodies.push_back(body);
        }
        step(240);
        int through = 0;
        for (auto* b : bodies) {
            // A centre beyond x = 0, the middle of the wall, counts as through.
            through += b->position().x > 0;
            world().destroy(&b->gameObject());
        }
        // Lets the destruction complete, so the uncapped pass starts without leftovers of the
        // capped one piling up at the wall.
        step(1);
        if (capped)
            EXPECT_EQ(through, 0);
        else
            EXPECT_GT(through, 0) << "the wall holds even without the cap: the test shows nothing";
    }
}

}  // namespace
