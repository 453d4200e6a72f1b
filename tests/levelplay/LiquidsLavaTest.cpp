/*
 * Tests what lava does on contact, both as a particle touching water and as a particle entering a
 * drain. Particles are placed touching or inside the area, the engine is stepped, and Ref handles
 * tell which objects are gone. The number of live contact effects and the clip on the
 * SoundManager's source2 show the side effects. Touching water removes both particles after a
 * second, while the drain removes lava at once.
 */
#include "LiquidsFixture.h"

namespace {

using namespace liquids_test;

// --- LavaParticle

TEST_F(LiquidsTest, LavaBurnsAwayWithTheWaterItTouchesAfterOneSecond) {
    floorAt(-1);
    // The lava lies between two waters 0.24 away on either side, so it touches both while they
    // stay clear of each other.
    GameObject* lava = copyOf("LavaParticle", {0, -0.62f});
    GameObject* left = copyOf("WaterParticle", {-0.24f, -0.62f});
    GameObject* right = copyOf("WaterParticle", {0.24f, -0.62f});
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    Ref<GameObject> refs[] = {lava, left, right};
    step(2);  // the first physics step: both contacts begin
    EXPECT_EQ(liveEffectsNamed("Contact"), 2);
    ASSERT_NE(sound->source2, nullptr);
    EXPECT_TRUE(sound->IsSource2Playing());
    EXPECT_EQ(std::filesystem::path(sound->source2->clip()->path()).filename(), "sizzle.wav");
    const double started = sound->source2->playbackPosition();

    advanceSeconds(0.9);
    for (auto& r : refs) EXPECT_TRUE(r) << "kept for its second";
    // One sizzle: a second contact did not restart it.
    EXPECT_NEAR(sound->source2->playbackPosition(), started + 0.9, 2 * kFrame);
    // 0.9 + 0.15 = 1.05 s, just past the second.
    advanceSeconds(0.15);
    for (auto& r : refs) EXPECT_FALSE(r);
}

TEST_F(LiquidsTest, LavaLeavesAPlayingSourceAlone) {
    floorAt(-1);
    sound->PlaySource2Clip(game::SoundClips::kWaterGoalReached, 0);
    ASSERT_TRUE(sound->IsSource2Playing());
    copyOf("LavaParticle", {0, -0.62f});
    copyOf("WaterParticle", {0.24f, -0.62f});
    step(2);
    // The effect still appears; only the sizzle is left out while the source is busy.
    EXPECT_EQ(liveEffectsNamed("Contact"), 1);
    EXPECT_EQ(std::filesystem::path(sound->source2->clip()->path()).filename(), "splash.wav");
}

TEST_F(LiquidsTest, LavaIgnoresWhatIsNotWaterAndWorksWithoutControllerOrSound) {
    floorAt(-1);
    Ref<GameObject> lava = copyOf("LavaParticle", {0, -0.62f});
    Ref<GameObject> other = copyOf("LavaParticle", {0.24f, -0.62f});
    step(90);
    EXPECT_TRUE(lava);
    EXPECT_TRUE(other);
    EXPECT_EQ(liveEffectsNamed("Contact"), 0);

    world().destroy(&manager->gameObject());
    world().destroy(&sound->gameObject());
    step(1);
    ASSERT_EQ(game::GameManager::instance(), nullptr);
    ASSERT_EQ(game::SoundManager::instance(), nullptr);
    // This water touches the first lava but is 0.48 from the other one, which therefore survives.
    Ref<GameObject> water = copyOf("WaterParticle", {-0.24f, -0.62f});
    advanceSeconds(1.1);
    EXPECT_FALSE(water);
    EXPECT_FALSE(lava);
    EXPECT_TRUE(other);
}

// --- LavaDestroyer

TEST_F(LiquidsTest, DrainRemovesLavaAtOnceAndLetsWaterBe) {
    // Without gravity the particles stay where they were put, so the effect's place can be
    // compared with the lava's.
    physics->setGravity({0, 0});
    GameObject* drain = world().createObject("Drain");
    auto* area = drain->addComponent<engine::BoxCollider>();
    area->setSize({4, 1});
    area->setTrigger(true);
    drain->addComponent<game::LavaDestroyer>();
    Ref<GameObject> lava = copyOf("LavaParticle", {1, 0});
    Ref<GameObject> water = copyOf("WaterParticle", {-1, 0});
    const Vec2 lavaAt = lava->transform().position();

    // A frame need not contain a physics step, so frames run until the step count grows. The check
    // after the loop fails if ten frames were not enough.
    for (int i = 0; i < 10 && lava; ++i) {
        const auto stepsBefore = physics->stepCount();
        step(1);
        if (physics->stepCount() > stepsBefore) {
            EXPECT_FALSE(lava) << "gone at the end of the frame of its first step inside";
            break;
        }
    }
    EXPECT_FALSE(lava);
    ASSERT_EQ(liveEffectsNamed("Contact"), 1);
    for (auto* e : world().findObjectsOfType<engine::ParticleEffect>())
        if (e->settings.name == "Contact") {
            EXPECT_NEAR(e->transform().position().x, lavaAt.x, 1e-3f);
            EXPECT_NEAR(e->transform().position().y, lavaAt.y, 1e-3f);
        }
    step(30);
    EXPECT_TRUE(water);
}

}  // namespace
