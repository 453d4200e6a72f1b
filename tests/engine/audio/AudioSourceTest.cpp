/*
 * Tests how a source plays, loops, waits, mutes and stops, with time moved by hand through system
 * updates. Each update takes game time, which runs delays down, and real time, which moves playing
 * sounds on. The source's own state is checked in both modes, while the state and volume of its
 * mixer channel are checked against whether a device is open. The expected frame counts come from
 * the 0.5 s fixture clip, which lasts 30 frames of 1/60 s.
 */
#include "AudioTestSupport.h"

namespace audiotest {
namespace {

using engine::AudioBus;
using engine::AudioSource;

class AudioSourceTest : public AudioTest {
  protected:
    // Frames of DT until the source stops playing, or -1 if it still plays after LIMIT frames.
    int framesUntilSilent(const AudioSource& s, double dt, int limit = 10000) {
        // Counting starts at 1 and the check follows the update, so the result includes the frame
        // in which the sound ended.
        for (int i = 1; i <= limit; ++i) {
            system->update(dt, dt);
            if (!s.isPlaying()) return i;
        }
        return -1;
    }
    // A volume of -1 asks the mixer for the current value, from 0 to 128, without changing it.
    // Call this only with a device: without one the channel is -1, which the mixer takes to mean
    // all channels.
    int channelVolume(const AudioSource& s) const { return Mix_Volume(s.channel(), -1); }
};

TEST_P(AudioSourceTest, ASoundPlaysForItsClipLengthOfUpdateTime) {
    struct Case {
        double dt;
        int frames;  // to cover 0.5 s
    };
    // The sound ends in the first frame that reaches 0.5 s, so the count rounds up: at 0.3 s a
    // frame it takes two (0.6 s), and at 2.0 s a single one.
    for (Case c : {Case{1.0 / 60, 30}, Case{1.0 / 30, 15}, Case{0.1, 5}, Case{0.3, 2}, Case{2.0, 1}}) {
        AudioSource s(*system);
        s.setClip(half);
        s.setPitch(2.0f);  // kept, not applied: the sound still lasts the clip's length
        s.play();
        ASSERT_TRUE(s.isPlaying());
        EXPECT_EQ(channelPlaying(s), device()) << "the mixer renders the clip";
        EXPECT_EQ(framesUntilSilent(s, c.dt), c.frames) << "dt " << c.dt;
        EXPECT_EQ(s.pitch(), 2.0f);
    }
}

TEST_P(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource s(*system);
    s.setClip(half);
    s.play();
    run(20);
    EXPECT_NEAR(s.playbackPosition(), 20 * kFrame, 1e-9);
    s.play();
    EXPECT_EQ(s.playbackPosition(), 0.0);
    // A full 30 frames remain, not the 10 that were left before the second play.
    EXPECT_EQ(framesUntilSilent(s, kFrame), 30);
}

TEST_P(AudioSourceTest, ALoopingSoundKeepsPlayingUntilLoopIsSwitchedOff) {
    AudioSource s(*system);
    s.setClip(half);
    s.setLoop(true);
    s.play();
    run(307);  // 5.1167 s: ten passes and a bit
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.playbackPosition(), 307 * kFrame - 10 * 0.5, 1e-6);
    EXPECT_EQ(channelPlaying(s), device());

    s.setLoop(false);  // this pass is the last: 0.1167 s in, 23 frames to go
    EXPECT_EQ(framesUntilSilent(s, kFrame), 23);
    if (device()) {
        EXPECT_FALSE(channelPlaying(s)) << "the device loop is cut at the end of the pass";
    }

    // Switched on mid-sound, the loop carries the sound past its end.
    s.setLoop(false);
    s.play();
    run(10);
    s.setLoop(true);
    // The channel was started for a single pass, so the source has to start it again for the loop.
    // After 110 frames in all (1.83 s) the sound is in its fourth pass, and the channel must be
    // playing with it.
    if (device()) Mix_HaltChannel(s.channel());  // as when the device's single pass has run out
    run(100);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(channelPlaying(s), device());
}

TEST_P(AudioSourceTest, PlayDelayedStartsAfterTheDelayOfUpdateTime) {
    struct Case {
        double delay, dt;
        int framesWaiting;       // frames after which it is still waiting
        double positionAtStart;  // the part of the starting frame past the delay
    };
    // The starting frame's surplus goes into the sound: with a delay of 0.05 and frames of 0.02,
    // two frames (0.04) still wait and the third (0.06) starts it 0.01 s in. Ten steps of 0.1 add
    // up to slightly less than 1.0 in doubles, so the third case also needs some tolerance for
    // rounding.
    for (Case c : {Case{0.25, 1.0 / 60, 14, 0.0}, Case{0.1, 0.25, 0, 0.15}, Case{1.0, 0.1, 9, 0.0},
                   Case{0.05, 0.02, 2, 0.01}}) {
        AudioSource s(*system);
        s.setClip(half);
        s.playDelayed(c.delay);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(s.isPending());
        EXPECT_FALSE(channelPlaying(s)) << "nothing reaches the device before the delay";
        run(c.framesWaiting, c.dt, c.dt);
        EXPECT_FALSE(s.isPlaying()) << "delay " << c.delay;
        run(1, c.dt, c.dt);
        EXPECT_TRUE(s.isPlaying()) << "delay " << c.delay;
        EXPECT_FALSE(s.isPending());
        EXPECT_NEAR(s.playbackPosition(), c.positionAtStart, 1e-6) << "delay " << c.delay;
        EXPECT_EQ(channelPlaying(s), device());
    }

    // The sound then lasts its own length: 15 frames of delay, then 30 of sound.
    AudioSource s(*system);
    s.setClip(half);
    s.playDelayed(0.25);
    run(15);
    ASSERT_TRUE(s.isPlaying());
    EXPECT_EQ(framesUntilSilent(s, kFrame), 30);
}

TEST_P(AudioSourceTest, APausedGameHoldsDelaysButNotSoundsAlreadyPlaying) {
    AudioSource delayed(*system), playing(*system);
    delayed.setClip(half);
    playing.setClip(half);
    delayed.playDelayed(0.2);
    playing.play();
    run(30, 0.0, kFrame);  // half a second with game time frozen
    EXPECT_TRUE(delayed.isPending());
    EXPECT_FALSE(playing.isPlaying()) << "the device kept playing through the pause, and so does the source";
    // The frozen frames took nothing off the delay: 0.2 s is 12 frames, so it still waits after 11
    // and starts on the next.
    run(11);
    EXPECT_TRUE(delayed.isPending());
    run(1);
    EXPECT_TRUE(delayed.isPlaying());
}

TEST_P(AudioSourceTest, StopEndsASoundAndCancelsADelay) {
    AudioSource s(*system);
    s.setClip(half);
    s.play();
    run(5);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.playbackPosition(), 0.0);
    EXPECT_FALSE(channelPlaying(s));

    s.playDelayed(0.1);
    s.stop();
    EXPECT_FALSE(s.isPending());
    run(60);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(channelPlaying(s));
}

TEST_P(AudioSourceTest, AMutedSourcePlaysSilentlyAndCountsAsPlaying) {
    AudioSource s(*system);
    s.setClip(half);
    s.setVolume(0.5f);
    s.setMute(true);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    if (device()) {
        EXPECT_TRUE(channelPlaying(s));
        EXPECT_EQ(channelVolume(s), 0);
    }
    run(10);
    s.setMute(false);  // heard from where it has got to
    EXPECT_TRUE(s.isPlaying());
    if (device()) {
        // Half of the mixer's full 128: the volume set before muting was kept and comes back.
        EXPECT_EQ(channelVolume(s), 64);
    }
    s.setMute(true);
    if (device()) {
        EXPECT_EQ(channelVolume(s), 0);
    }
    // The 10 muted frames counted as playback, which leaves 20 of the 30.
    EXPECT_EQ(framesUntilSilent(s, kFrame), 20);

    s.play();  // muting lasts across plays
    if (device()) {
        EXPECT_EQ(channelVolume(s), 0);
    }
    EXPECT_TRUE(s.mute());
}

TEST_P(AudioSourceTest, ADisabledSourcePlaysNothing) {
    AudioSource s(*system);
    s.setClip(half);
    s.setEnabled(false);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    s.playDelayed(0.1);
    EXPECT_FALSE(s.isPending());
    // A delay wrongly accepted would start the sound after 6 frames and keep it going until frame
    // 36, so it would still be playing at frame 30, where the checks look.
    run(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(channelPlaying(s));

    s.setEnabled(true);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    run(5);
    s.setEnabled(false);  // disabling stops the sound at once
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(channelPlaying(s));
    s.setEnabled(true);  // and enabling does not bring it back
    run(1);
    EXPECT_FALSE(s.isPlaying());

    s.playDelayed(0.1);
    s.setEnabled(false);
    s.setEnabled(true);
    run(30);
    EXPECT_FALSE(s.isPlaying()) << "a delay is cancelled by disabling";
}

TEST_P(AudioSourceTest, ChangingTheClipStopsTheSound) {
    writeWav(dir / "short.wav", 22050, 1, 16, 2205);  // 0.1 s
    AudioSource s(*system);
    s.setClip(half);
    s.play();
    s.setClip(system->load("short.wav"));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(channelPlaying(s));
    s.play();
    // 0.1 s is 6 frames, so the length now comes from the new clip.
    EXPECT_EQ(framesUntilSilent(s, kFrame), 6);

    // A source may have no clip; play then does nothing.
    s.setClip(nullptr);
    s.play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, MusicLoopsByDefaultAndFollowsItsBusVolume) {
    AudioSource music(*system, AudioBus::Music), effect(*system);
    EXPECT_TRUE(music.loop());
    EXPECT_FALSE(effect.loop());
    music.setClip(half);
    effect.setClip(half);
    music.play();
    effect.play();
    system->setBusVolume(AudioBus::Music, 0.5f);
    if (device()) {
        EXPECT_EQ(channelVolume(music), 64) << "a bus change reaches sounds already playing";
        EXPECT_EQ(channelVolume(effect), 128);
    }
    music.setVolume(0.5f);
    if (device()) {
        // Source and bus volumes multiply: 128 * 0.5 * 0.5 = 32.
        EXPECT_EQ(channelVolume(music), 32);
    }
    system->setBusVolume(AudioBus::Music, 7.0f);
    // Bus volume is held to at most 1, so 7.0 is stored as 1.0.
    EXPECT_EQ(system->busVolume(AudioBus::Music), 1.0f);
    // Ten seconds is 20 passes of the clip: the music loops on, while the effect ended after its
    // first 30 frames.
    run(600);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(effect.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioSourceTest, testing::Values(Mode::Dummy, Mode::NoDevice), modeName);

}  // namespace
}  // namespace audiotest
