/*
 * Tests how one DynamicParticle changes state and how a ParticleGenerator lays out a grid of them.
 * SetState swaps the visible image and adjusts gravity, and turning to gas also changes the layer
 * and halves the life; the contact test reaches gas through a real collision. The generator tests
 * set its fields inside a world batch, so the values are in place before creation runs, and then
 * step once for the particles to appear.
 */
#include "LiquidsFixture.h"

namespace {

using namespace liquids_test;

// --- DynamicParticle

TEST_F(LiquidsTest, DynamicParticleStartsAsWaterShowingItsWaterImage) {
    GameObject* o = copyOf(game::ParticleGenerator::kTemplatePath, {0, 0});
    auto* p = o->getComponent<DynamicParticle>();
    EXPECT_EQ(p->currentState, STATES::WATER);
    // The images are indexed by state: 0 is water, 1 is gas and 2 is lava.
    EXPECT_EQ(p->currentImage.get(), p->particleImages[0].get());
    EXPECT_TRUE(p->particleImages[0]->activeSelf());
    EXPECT_FALSE(p->particleImages[1]->activeSelf());
    EXPECT_FALSE(p->particleImages[2]->activeSelf());
    EXPECT_FLOAT_EQ(o->getComponent<engine::Rigidbody>()->gravityScale(), 1.0f);

    p->SetState(STATES::LAVA);
    EXPECT_EQ(p->currentImage.get(), p->particleImages[2].get());
    EXPECT_FALSE(p->particleImages[0]->activeSelf());
    EXPECT_TRUE(p->particleImages[2]->activeSelf());
    EXPECT_FLOAT_EQ(o->getComponent<engine::Rigidbody>()->gravityScale(), 0.3f);

    // The same state again changes nothing (no halving, no restart of its life).
    p->SetState(STATES::GAS);
    // Entering gas has already halved the life to 1.5. Halving again would leave 0.75.
    const float life = p->particleLifeTime;
    p->SetState(STATES::GAS);
    EXPECT_FLOAT_EQ(p->particleLifeTime, life);
    EXPECT_FLOAT_EQ(life, 1.5f);

    Ref<GameObject> ref = o;
    // NONE destroys the particle, and the Ref shows it gone after the next frame.
    p->SetState(STATES::NONE);
    step(1);
    EXPECT_FALSE(ref);
}

TEST_F(LiquidsTest, WaterTouchingLavaTurnsToGasRisesAndVanishesAtHalfItsLife) {
    floorAt(-1);
    DynamicParticle* lava = dynamicParticle({0, -0.6f}, STATES::LAVA);
    // Starts 0.4 above the lava, so it has to fall before they touch.
    DynamicParticle* water = dynamicParticle({0, -0.2f}, STATES::WATER);
    Ref<GameObject> waterObject = &water->gameObject();
    Ref<GameObject> lavaObject = &lava->gameObject();
    const int gasLayer = physics->layerFromName("Gas");

    // -1 means not changed yet. The loop ends at the change or after 120 frames, and the time
    // noted is the start of the gas's life.
    double changedAt = -1;
    for (int i = 0; i < 120 && changedAt < 0; ++i) {
        step(1);
        if (water->currentState == STATES::GAS) changedAt = clock().time();
    }
    ASSERT_GE(changedAt, 0) << "the water never turned to gas";
    EXPECT_EQ(water->gameObject().layer(), gasLayer);
    EXPECT_FLOAT_EQ(water->particleLifeTime, 1.5f);
    // Gravity no longer acts on the gas, so the rise checked below does not come from a negative
    // gravity scale.
    EXPECT_FLOAT_EQ(water->gameObject().getComponent<engine::Rigidbody>()->gravityScale(), 0);
    EXPECT_EQ(water->currentImage.get(), water->particleImages[1].get());
    EXPECT_EQ(lava->currentState, STATES::LAVA) << "lava touching water stays lava";
    EXPECT_EQ(lava->gameObject().layer(), kWater);

    const float y0 = water->transform().position().y;
    // 0.75 s is half of the 1.5 s life, and the scale shrinks with the life left, so it should be
    // near 0.5.
    advanceSeconds(0.75);
    EXPECT_GT(water->transform().position().y, y0 + 0.5f) << "gas rises";
    EXPECT_NEAR(water->transform().localScale().x, 0.5f, 0.05f) << "halfway through its life";
    while (clock().time() < changedAt + 1.5 - 2 * kFrame) step(1);
    EXPECT_TRUE(waterObject) << "gone early";
    // The loop stopped about two frames before the end of the life; three more frames carry it
    // past.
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
    // The first case has the right tag but the wrong state, the second the right state but the
    // wrong tag, so neither is enough alone.
    const Case cases[] = {{"water on water", STATES::WATER, "DynamicParticle"},
                          {"water on untagged lava", STATES::LAVA, "Untagged"}};
    // Pairs stand at x -2 and 0, far enough apart not to touch and both on the floor, which spans
    // -3 to 3.
    float x = -2;
    for (const Case& k : cases) {
        DynamicParticle* below = dynamicParticle({x, -0.6f}, k.below);
        below->gameObject().setTag(k.tag);
        DynamicParticle* above = dynamicParticle({x, -0.2f}, STATES::WATER);
        step(60);
        EXPECT_EQ(above->currentState, STATES::WATER) << k.what;
        EXPECT_EQ(below->currentState, k.below) << k.what;
        x += 2;
    }
}

TEST_F(LiquidsTest, ParticleStretchesWithSidewaysSpeed) {
    physics->setGravity({0, 0});
    DynamicParticle* p = dynamicParticle({0, 0}, STATES::WATER);
    auto* body = p->gameObject().getComponent<engine::Rigidbody>();
    // 0 lifts the speed cap; the stretch below needs the full sideways speed of 6.
    body->setMaxSpeed(0);
    body->setVelocity({6, -9});
    step(1);
    // 1 + 6 / 30 = 1.2. The vertical speed of -9 has no part in it.
    EXPECT_NEAR(p->currentImage->transform().localScale().x, 1 + 6.0f / 30, 1e-3f);
    EXPECT_FLOAT_EQ(p->currentImage->transform().localScale().y, 1);
}

// --- ParticleGenerator

TEST_F(LiquidsTest, GeneratorLaysOutLongLivedParticlesInItsState) {
    // With time stopped the particles are still made but do not fall, so their grid positions can
    // be checked exactly.
    clock().setTimeScale(0);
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
            // Children come row by row: row 1, column 2 is child 5, at (0.66, -0.33).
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
    // With a life of 1000 s, the short run above takes far less than a hundredth off the scale.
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
        // Turning to gas halves the life, so 500 here would mean the long life was set before the
        // state.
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
    gen->setTemplates(&library);
    world().endBatch();
    // Counted after the batch ends, so the one error has to come from the frames that follow. Nine
    // cells could have given nine.
    const auto before = log.lines.size();
    step(2);
    EXPECT_TRUE(o->children().empty());
    EXPECT_EQ(log.lines.size(), before + 1) << "one error, not one per cell";
}

}  // namespace
