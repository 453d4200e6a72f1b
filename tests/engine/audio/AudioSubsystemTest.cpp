/*
 * Tests that the engine's frame loop moves sounds on through the audio subsystem, with no direct
 * update calls. The subsystem either builds its own audio system from options or drives one the
 * caller owns. Changing the clock's time scale separates the two kinds of time: a delay stands
 * still at scale 0, a playing sound does not.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "support/EngineFixture.h"

namespace {

class AudioSubsystemTest : public testing_support::EngineFixture {
  protected:
    // With no device opened, playback positions depend on the engine's steps alone.
    static engine::AudioSystem::Options silent() {
        engine::AudioSystem::Options o;
        o.openDevice = false;
        o.assetRoot = PINFISH_ASSET_DIR;
        return o;
    }
};

// The frame loop alone moves sounds: delays on game time, playback on unscaled time.
TEST_F(AudioSubsystemTest, EngineClockDrivesTheSources) {
    engine::AudioSystem& audio = engine().addSystem<engine::AudioSubsystem>(silent()).audio();
    EXPECT_EQ(engine().system<engine::AudioSubsystem>()->audio().isOpen(), false);
    engine::AudioSource source(audio);
    auto clip = audio.load("sounds/sizzle.wav");
    ASSERT_TRUE(clip->isValid()) << clip->error();
    source.setClip(clip);

    source.playDelayed(0.5);
    clock().setTimeScale(0);
    step(60);
    EXPECT_TRUE(source.isPending()) << "a paused game holds the delay";
    clock().setTimeScale(1);
    step(30);
    ASSERT_TRUE(source.isPlaying());

    clock().setTimeScale(0);
    const double before = source.playbackPosition();
    step(12);
    EXPECT_NEAR(source.playbackPosition() - before, 12 * kFrame, 1e-6)
        << "a playing sound keeps going through a pause, as the device does";
    clock().setTimeScale(1);
    // The sound is already part way in, so one more clip length takes it past its end.
    advanceSeconds(clip->durationSeconds());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSubsystemTest, DrivesASystemOwnedElsewhere) {
    engine::AudioSystem audio(silent());
    engine().addSystem<engine::AudioSubsystem>(audio);
    EXPECT_EQ(&engine().system<engine::AudioSubsystem>()->audio(), &audio);
    engine::AudioSource source(audio);
    source.setClip(audio.load("sounds/pin.wav"));
    source.play();
    step(3);
    EXPECT_NEAR(source.playbackPosition(), 3 * kFrame, 1e-6);
    // The subsystem was given a reference, so destroying the engine must leave the audio system
    // and its playing source alone.
    engine_.reset();  // the engine goes first; the system stays usable
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
