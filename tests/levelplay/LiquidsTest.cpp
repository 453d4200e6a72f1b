#include "LiquidsFixture.h"

namespace {

using namespace liquids_test;

// --- BlurController

TEST_F(LiquidsTest, BlurControllerDrivesTheLiquidLayersBelowIt) {
    GameObject* cam = world().createObject("Main Camera");
    auto* own = cam->addComponent<engine::LiquidRenderer>();
    auto* child = world().createObject("Lava look", cam)->addComponent<engine::LiquidRenderer>();
    auto* elsewhere = world().createObject("Elsewhere")->addComponent<engine::LiquidRenderer>();
    elsewhere->iterations = 7;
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
        EXPECT_GE(circle->radius(), 0.12f) << k.path;
        EXPECT_LE(circle->radius(), 0.15f) << k.path;
        EXPECT_FALSE(body->isBullet()) << k.path;
        // The cap keeps one step's travel to a fraction of a 0.35-unit wall.
        EXPECT_GT(body->maxSpeed(), 0) << k.path;
        EXPECT_LE(body->maxSpeed() * engine::Clock::kFixedDeltaTime, 0.2f + 1e-6f) << k.path;
        EXPECT_FALSE(o->getComponentsInChildren<engine::LiquidParticle>(true).empty()) << k.path;
        world().destroy(o);
    }
    EXPECT_FALSE(physics->settings().continuousPhysics);
}

// Drive particles at a wall with a pull far stronger than a level's: with the cap none gets
// through; without it they tunnel, so the cap is what holds them.
TEST_F(LiquidsTest, SpeedCapKeepsParticlesBehindAThinWall) {
    physics->setGravity({60, 0});
    GameObject* wall = world().createObject("Wall");
    wall->addComponent<engine::BoxCollider>()->setSize({0.35f, 40});
    for (bool capped : {true, false}) {
        std::vector<engine::Rigidbody*> bodies;
        for (int i = 0; i < 60; ++i) {
            GameObject* p = copyOf("WaterParticle", {-20 - 0.3f * float(i % 3), -9 + 0.3f * float(i)});
            auto* body = p->getComponent<engine::Rigidbody>();
            if (!capped) body->setMaxSpeed(0);
            bodies.push_back(body);
        }
        step(240);
        int through = 0;
        for (auto* b : bodies) {
            through += b->position().x > 0;
            world().destroy(&b->gameObject());
        }
        step(1);
        if (capped)
            EXPECT_EQ(through, 0);
        else
            EXPECT_GT(through, 0) << "the wall holds even without the cap: the test shows nothing";
    }
}

}  // namespace
