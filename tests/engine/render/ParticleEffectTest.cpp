/*
 * Drives particle effects through simulated frames, at 60 to the second, and checks how many
 * particles live, where they are and how they are drawn. A ParticleTemplate describes the
 * emission; the effect built from it emits on its first step, on play(), or at once when spawned
 * as a copy. Step counts are chosen against the lifetimes, so changing one means working out the
 * other again.
 */
#include "engine/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace {

using engine::Color;
using engine::ParticleEffect;
using engine::ParticleTemplate;
using render_test::near;
using render_test::RenderFixture;

ParticleTemplate burst(int count, float lifetime) {
    ParticleTemplate t;
    t.name = "Splash";
    t.burstCount = count;
    // Equal bounds make the whole burst die together, so a test can expect an exact count before
    // and after that moment.
    t.lifetimeMin = t.lifetimeMax = lifetime;
    t.speedMin = 1;
    t.speedMax = 2;
    t.duration = 0.1f;
    return t;
}

class ParticleEffectTest : public RenderFixture {};

TEST_F(ParticleEffectTest, BurstSpawnsAndDiesAfterItsLifetime) {
    auto* effect = objectAt("Sparks", {1, 1})->addComponent<ParticleEffect>(burst(12, 0.5f));
    step();  // starts and plays
    EXPECT_EQ(effect->particleCount(), 12);
    EXPECT_TRUE(effect->isPlaying());
    // They fly outwards from where the effect was.
    step(10);
    // About 11 frames, or 0.18 s, at speeds of 1 to 2 give distances of roughly 0.17 to 0.37,
    // inside both bounds.
    for (const auto& p : effect->particles()) {
        float d = engine::Vec2::distance(p.position, {1, 1});
        EXPECT_GT(d, 0.1f);
        EXPECT_LT(d, 0.5f);
    }
    step(20);  // 31 frames: past 0.5 s
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isPlaying());
    // Played again, it bursts again.
    effect->play();
    // No step() comes in between: play() itself has to emit the burst.
    EXPECT_EQ(effect->particleCount(), 12);
}

TEST_F(ParticleEffectTest, PausedGameFreezesParticles) {
    auto* effect = objectAt("Sparks", {0, 0})->addComponent<ParticleEffect>(burst(5, 0.5f));
    step();
    engine_->clock().setTimeScale(0);
    auto before = effect->particles().front().position;
    // Two seconds of frames, four times the lifetime: particles that still aged would be gone.
    step(120);
    EXPECT_EQ(effect->particleCount(), 5);
    EXPECT_EQ(effect->particles().front().position, before);
    engine_->clock().setTimeScale(1);
    step(40);
    EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(ParticleEffectTest, SpawnedCopyDestroysItselfWhenDone) {
    ParticleTemplate t = burst(8, 0.3f);
    t.gravity = {0, -10};
    ParticleEffect* copy = ParticleEffect::spawnCopyAt(world(), t, {3, -2});
    // Turns false once the object is destroyed, which the raw copy pointer cannot show. The ASSERT
    // below therefore comes before copy is used again.
    engine::Ref<engine::GameObject> object(&copy->gameObject());
    EXPECT_EQ(copy->particleCount(), 8);
    EXPECT_EQ(copy->gameObject().transform().position(), (engine::Vec2{3, -2}));
    step(10);
    ASSERT_TRUE(object);
    // Gravity pulls them down over time.
    float meanY = 0;
    for (const auto& p : copy->particles()) meanY += p.position.y;
    EXPECT_LT(meanY / float(copy->particleCount()), -2.0f);
    // 25 frames in total, past the 18 that a lifetime of 0.3 s takes.
    step(15);
    EXPECT_FALSE(object) << "the copy should be gone after its particles died";
}

TEST_F(ParticleEffectTest, CopyOfAnEffectKeepsItsLookAndOrder) {
    auto* source = objectAt("Template", {0, 0})->addComponent<ParticleEffect>(burst(3, 1));
    // Keeps the source empty through step(). The copy bursts all the same, because spawning it
    // plays it.
    source->settings.playOnStart = false;
    source->sortingOrder = 7;
    source->setColor(Color{1, 0, 0});
    step();
    EXPECT_EQ(source->particleCount(), 0);
    ParticleEffect* copy = ParticleEffect::spawnCopyAt(*source, {1, 0});
    EXPECT_EQ(copy->sortingOrder, 7);
    EXPECT_EQ(copy->color(), (Color{1, 0, 0}));
    EXPECT_EQ(copy->particleCount(), 3);
    EXPECT_EQ(source->particleCount(), 0);
}

TEST_F(ParticleEffectTest, LoopingRateEmitsSteadilyUpToTheCap) {
    ParticleTemplate t;
    t.burstCount = 0;
    t.rate = 30;
    t.looping = true;
    t.duration = 0.5f;
    t.lifetimeMin = t.lifetimeMax = 10;
    t.maxParticles = 1000;
    auto* effect = objectAt("Smoke", {0, 0})->addComponent<ParticleEffect>(t);
    step();
    // 30 a second for 2 s makes 60. The lifetime of 10 s outlasts the test, so no death disturbs
    // the count.
    step(120);  // 2 s over several cycles
    EXPECT_NEAR(effect->particleCount(), 60, 2);
    effect->settings.maxParticles = 70;
    // Uncapped, this would bring the count to about 120; the lowered cap holds it at 70.
    step(120);
    EXPECT_EQ(effect->particleCount(), 70);
    // A plain stop() ends emission but leaves the living particles, so the effect still counts as
    // playing. stop(true) ends that too.
    effect->stop();
    EXPECT_FALSE(effect->isEmitting());
    EXPECT_TRUE(effect->isPlaying());
    effect->stop(true);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, SizeAndColourOverLifeAreDrawn) {
    ParticleTemplate t = burst(1, 1);
    t.speedMin = t.speedMax = 0;
    t.sizeMin = t.sizeMax = 1;
    t.sizeOverLife = {{0, 1}, {1, 0.2f}};
    t.colorOverLife = {{0, Color{1, 0, 0}}, {1, Color{0, 0, 1}}};
    // Halfway between the keys 1 and 0.2: 1 - 0.5 * 0.8 = 0.6. Past the last key, as at 2 below,
    // the last value holds.
    EXPECT_FLOAT_EQ(t.sizeAt(0.5f), 0.6f);
    EXPECT_EQ(t.colorAt(0.5f), (Color{0.5f, 0, 0.5f}));
    EXPECT_EQ(t.colorAt(2), (Color{0, 0, 1}));
    objectAt("Dot", {0, 0})->addComponent<ParticleEffect>(t);
    render_->render();
    frame();  // young: big and red
    EXPECT_TRUE(near(pixelAtWorld({0.4f, 0}), 255, 0, 0, 20));
    step(48);
    // At 0.83 the size is about 1 - 0.83 * 0.8 = 0.34, reaching 0.17 from the centre, so the probe
    // at 0.4 is now outside. Red has dropped to about 43 and blue risen to about 212.
    frame();  // about 0.83 of its life: small and bluish
    auto centre = pixelAtWorld({0, 0});
    EXPECT_GT(centre.b, 180);
    EXPECT_LT(centre.r, 70);
    EXPECT_TRUE(near(pixelAtWorld({0.4f, 0}), 0, 0, 0));
}

}  // namespace
