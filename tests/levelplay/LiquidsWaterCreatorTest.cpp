/*
 * Checks how WaterCreator fills a level with liquid, in its two modes: a grid laid once at the
 * start, and a spout that keeps pouring copies into a container. Each test sets the creator's
 * fields through makeCreator before it starts, advances frames, and inspects the resulting
 * children. Grid particles belong to the creator, while poured ones belong to the container, so
 * the tests look in different places. Grid tests that measure positions stop the clock first, and
 * the spout tests count frames against the pouring interval and the life of a drop.
 */
#include "LiquidsFixture.h"
#include "state/LogText.h"

namespace {

using namespace liquids_test;

// --- WaterCreator: grid

TEST_F(LiquidsTest, EmptyGridMakesNothing) {
    // The negative row count must behave like zero rows and not as a size or an endless loop.
    const int sizes[][2] = {{0, 4}, {3, 0}, {0, 0}, {-2, 3}};
    for (auto [rows, columns] : sizes) {
        auto* creator = makeCreator([&](WaterCreator& c) {
            c.rows = rows;
            c.columns = columns;
        });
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
            // The creator adds particles row by row, from the top down. Index 6 is r = 1, c = 2:
            // local (2, -1), and world (4, 4) with the creator at (2, 5).
            GameObject* p = kids[std::size_t(r * 4 + c)];
            EXPECT_NEAR(p->transform().localPosition().x, float(c), 1e-5f);
            EXPECT_NEAR(p->transform().localPosition().y, float(-r), 1e-5f);
            EXPECT_NEAR(p->transform().position().x, 2.0f + float(c), 1e-5f);
            EXPECT_NEAR(p->transform().position().y, 5.0f - float(r), 1e-5f);
            EXPECT_EQ(p->layer(), kWater);
            // Six times the GScale of 2.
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
    // Set before the first step, in which the grid is laid, so the creator already sees the small
    // scale and can compensate for it in the drops.
    creator->transform().setLocalScale({0.27f, 0.27f});
    step(1);
    const auto& kids = creator->gameObject().children();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_NEAR(kids[1]->transform().position().x - kids[0]->transform().position().x, 0.27f, 1e-5f);
    EXPECT_NEAR(kids[0]->transform().position().y - kids[2]->transform().position().y, 0.27f, 1e-5f);
    // Only the spacing may follow the creator's scale. A drop that inherited it would end up at
    // 0.27 instead of 1.
    for (GameObject* p : kids) {
        EXPECT_NEAR(p->transform().lossyScale().x, 1, 1e-5f);
        EXPECT_NEAR(p->transform().lossyScale().y, 1, 1e-5f);
    }
    // Poured drops keep their size under a scaled container too.
    GameObject* poured = creator->Pour();
    // Here the parent is the container with scale 2, so the drop needs a local scale of 0.5.
    ASSERT_NE(poured, nullptr);
    EXPECT_NEAR(poured->transform().lossyScale().x, 1, 1e-5f);
}

TEST_F(LiquidsTest, LavaGridKeepsTheTemplatesGravity) {
    clock().setTimeScale(0);
    auto* creator = makeCreator([&](WaterCreator& c) {
        c.waterParticle = templateRef("LavaParticle");
        c.rows = 2;
        c.columns = 2;
        c.GScale = 5;
    });
    step(1);
    // The expected value is taken from an untouched copy of the same template, so GScale = 5
    // leaking into the lava grid would show as a difference.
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
    // The middle column is columns / 2 without the remainder, and the glow rows agree with rows *
    // 3 / 4 rounded down, for example 7 * 3 / 4 = 5. The smoke stays on row 0.
    const Case cases[] = {
        {4, 5, 3, 0, 2},  // odd columns: the middle one; 4 rows: glow on row 3
        {4, 4, 3, 0, 2},  // even: the right one of the two middle columns
        {1, 3, 0, 0, 1},  // one row: glow and smoke on the same particle
        {7, 1, 5, 0, 0},
    };
    GameObject* effects = world().createObject("Effects");
    // The inactive parent keeps the originals out of play; the copies under the grid particles are
    // what the loops below find.
    effects->setActive(false);
    auto* glow = world().createObject("Glow", effects)->addComponent<engine::ParticleEffect>();
    glow->settings.name = "Glow";
    glow->settings.looping = true;
    auto* smoke = world().createObject("Smoke", effects)->addComponent<engine::ParticleEffect>();
    smoke->settings.name = "Smoke";
    smoke->settings.looping = true;
    // Creators from earlier cases remain at the same spot, and the stopped clock keeps their
    // overlapping particles from shoving each other.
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
                for (auto* e : p->getComponentsInChildren<engine::ParticleEffect>()) {
                    glows += e->settings.name == "Glow";
                    smokes += e->settings.name == "Smoke";
                    EXPECT_NEAR(e->transform().position().x, p->transform().position().x, 1e-5f);
                    EXPECT_NEAR(e->transform().position().y, p->transform().position().y, 1e-5f);
                }
                const bool middle = c == k.column;
                // Cells away from the chosen one must have none, so an extra copy fails the test
                // as surely as a missing one.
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
    // Leaves both effect references empty, which a lava grid must accept.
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
    // Smoke and glow share one template here, so a single name covers both.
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
    // At 0.05 s, or three frames, per drop, 60 frames yield 20.
    step(60);
    EXPECT_EQ(particleChildren(*container), 20);
    EXPECT_EQ(log.count(game::LogText::particleCreated + std::string("WaterParticle")), 20);
    Ref<GameObject> first = container->children().front();

    // The first copy was poured at frame 3, so it goes at 3/60 + 5 s.
    advanceSeconds(5.0 - 60 * kFrame + 2 * kFrame);
    // Now at frame 302, one before the first drop's end at frame 303; the next two steps go past
    // it.
    EXPECT_TRUE(first) << "gone before its five seconds";
    step(2);
    EXPECT_FALSE(first);
    advanceSeconds(5);
    // Steady state: five seconds of pouring alive at once.
    EXPECT_NEAR(particleChildren(*container), 100, 1);
    EXPECT_EQ(spout->gameObject().children().size(), 0u) << "poured particles belong to the container";
}

TEST_F(LiquidsTest, PouredParticleLeavesAlongTheSpoutsRight) {
    physics->setGravity({0, 0});
    GameObject* container = world().createObject("Water");
    auto* spout = makeCreator(
        [&](WaterCreator& c) {
            c.waterContainer = container;
            c.velocityFactor = 2.5f;
        },
        {1, 2});
    // Turns the right direction to straight up, so the factor of 2.5 must appear entirely in the y
    // velocity.
    spout->transform().setRotation(90);
    step(1);
    GameObject* p = spout->Pour();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), container);
    EXPECT_NEAR(p->transform().position().x, 1, 1e-5f);
    EXPECT_NEAR(p->transform().position().y, 2, 1e-5f);
    // Read before another step runs, so it is the launch velocity itself.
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
    // About 0.033 s have built up. Pausing must freeze this value, so that one more frame after
    // resuming completes the 0.05 s.
    const float stored = spout->interval;
    EXPECT_GT(stored, 0.03f);
    spout->setEnabled(false);
    step(120);
    EXPECT_EQ(particleChildren(*container), 0);
    EXPECT_FLOAT_EQ(spout->interval, stored);
    spout->setEnabled(true);
    step(1);  // the stored interval plus one frame reaches 0.05 s
    EXPECT_EQ(particleChildren(*container), 1);

    // Not a spout: only the grid at start, no pouring.
    auto* still = makeCreator([&](WaterCreator& c) { c.waterContainer = container; });
    // Stops the only pipe, so any new drop in the container would have to come from the plain
    // creator. The earlier drop lives five seconds and is still there after this one.
    spout->setEnabled(false);
    step(60);
    EXPECT_EQ(particleChildren(*container), 1);
    EXPECT_EQ(still->interval, 0);
}

}  // namespace
