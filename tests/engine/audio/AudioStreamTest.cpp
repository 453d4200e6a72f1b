/*
 * Tests streams, which take raw sample frames from the caller and hand them to the mix as it asks
 * for them. Most tests run without a device, so that either render() pulls an exact number of
 * frames or system.update() uses them up at the stream rate. They compare the mixed samples with
 * the stream's counters of frames queued, waiting and played. The last test opens the dummy device
 * and lets its own thread do the pulling.
 */
#include <chrono>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioStream.h"

namespace audiotest {
namespace {

using testing_support::LogLines;

using engine::AudioBus;
using engine::AudioStream;
using engine::AudioSystem;

// Samples are interleaved, so a frame holds one value per channel and frame n starts at index n *
// channels.
std::vector<std::int16_t> frames(int count, int channels, std::int16_t value) {
    return std::vector<std::int16_t>(std::size_t(count) * std::size_t(channels), value);
}

// Without a device the test renders the mix itself, exactly.
class AudioStreamTest : public ::testing::Test {
  protected:
    // Declared before the system, so it exists when the system is constructed and is destroyed
    // after it.
    LogLines log;
    AudioSystem system{optionsFor(Mode::NoDevice)};
    int channels() const { return system.streamChannels(); }
    // The buffer starts filled with the second argument instead of zeros, so a test can see that
    // streams are added to it and do not overwrite it.
    std::vector<std::int16_t> render(int count, std::int16_t under = 0) {
        auto out = frames(count, channels(), under);
        system.mixStreams(out.data(), count);
        return out;
    }
};

TEST_F(AudioStreamTest, TakesTheMixersFormatAndAddsItsFramesOverWhatIsThere) {
    EXPECT_EQ(system.streamRate(), 44100);
    EXPECT_EQ(system.streamChannels(), 2);
    AudioStream a(system), b(system, AudioBus::Music);
    EXPECT_EQ(system.streamCount(), 2u);
    EXPECT_EQ(a.sampleRate(), 44100);
    a.queue(frames(100, channels(), 1000).data(), 100);
    b.queue(frames(50, channels(), 32000).data(), 50);
    const auto out = render(80, 500);
    EXPECT_EQ(out[0], 32767) << "500 + 1000 + 32000, held at full scale";
    EXPECT_EQ(out[std::size_t(60 * channels())], 1500) << "b has run out; a and what was there";
    EXPECT_EQ(a.framesPlayed(), 80u);
    EXPECT_EQ(b.framesPlayed(), 50u);
    // Two different counters: queuedFrames() is what still waits (100 - 80 = 20), while
    // framesQueued() is the total ever given and does not fall.
    EXPECT_EQ(a.queuedFrames(), 20);
    EXPECT_EQ(a.framesQueued(), 100u);
}

TEST_F(AudioStreamTest, ItsVolumeAndItsBussScaleItAndAPausedOrClearedStreamGivesNothing) {
    AudioStream s(system);
    s.setVolume(0.5f);
    system.setBusVolume(AudioBus::Effects, 0.5f);
    s.queue(frames(40, channels(), 8000).data(), 40);
    // 8000 * 0.5 for the stream * 0.5 for its bus = 2000.
    EXPECT_EQ(render(10)[0], 2000);
    s.setPaused(true);
    EXPECT_EQ(render(10)[0], 0);
    EXPECT_EQ(s.queuedFrames(), 30) << "held for the resume";
    s.setPaused(false);
    EXPECT_EQ(render(10)[0], 2000);
    s.clear();
    EXPECT_EQ(render(10)[0], 0);
    // Only the two audible renders of 10 count; the paused render and the 20 cleared frames do
    // not.
    EXPECT_EQ(s.framesPlayed(), 20u);
}

TEST_F(AudioStreamTest, WithoutADeviceTimeTakesTheFramesAsADeviceWould) {
    AudioStream s(system);
    const auto second = frames(44100, channels(), 100);
    s.queue(second.data(), 44100);
    // One update of 1/60 s takes 44100 / 60 = 735 frames, so 30 of them take 22050.
    for (int i = 0; i < 30; ++i) system.update(0.0, 1.0 / 60);  // a paused game: unscaled time still runs
    EXPECT_EQ(s.framesPlayed(), 22050u);
    s.setPaused(true);
    system.update(1.0 / 60, 1.0 / 60);
    EXPECT_EQ(s.framesPlayed(), 22050u);
    s.setPaused(false);
    // These updates have time for 44100 frames, but only 22050 are left.
    for (int i = 0; i < 60; ++i) system.update(1.0 / 60, 1.0 / 60);
    EXPECT_EQ(s.framesPlayed(), 44100u) << "never more than it was given";
    EXPECT_EQ(s.queuedFrames(), 0);
    // Time spent dry is not saved up.
    s.queue(second.data(), 100);
    system.update(0, 1.0 / 60);
    EXPECT_EQ(s.framesPlayed(), 44100u + 100u);
}

TEST_F(AudioStreamTest, AFullQueueKeepsTheNewestFrames) {
    AudioStream s(system);
    const int cap = int(AudioStream::kMaxQueuedSeconds * s.sampleRate());
    s.queue(frames(cap, channels(), 1).data(), cap);
    // The 10 new frames push out the 10 oldest, so the queue stays at its cap, still starting with
    // 1s and now ending with 2s.
    s.queue(frames(10, channels(), 2).data(), 10);
    EXPECT_EQ(s.queuedFrames(), cap);
    const auto out = render(cap);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[std::size_t(cap - 1) * std::size_t(channels())], 2) << "the last frames are the newest";
    // The render emptied the queue, so dropping more must leave it at 0 and not below.
    s.dropOldest(5);
    EXPECT_EQ(s.queuedFrames(), 0);
}

TEST_F(AudioStreamTest, AStreamThatOutlivesItsSystemPlaysNothing) {
    auto own = std::make_unique<AudioSystem>(optionsFor(Mode::NoDevice));
    AudioStream s(*own);
    own.reset();
    EXPECT_FALSE(s.attached());
    s.queue(frames(10, 2, 5).data(), 10);
    // The total given still counts the frames, though none are kept for playing.
    EXPECT_EQ(s.framesQueued(), 10u);
    EXPECT_EQ(s.queuedFrames(), 0);
    s.clear();
}

// The one place real time is needed: the dummy driver's own thread runs the mixer. It must take a
// stream's frames, and let go of the stream when it goes.
TEST(AudioStreamDevice, TheDevicesMixerTakesTheFrames) {
    AudioSystem system(optionsFor(Mode::Dummy));
    ASSERT_TRUE(system.isOpen());
    {
        AudioStream s(system);
        const auto tone = frames(s.sampleRate() / 10, s.channels(), 1000);
        s.queue(tone.data(), s.sampleRate() / 10);
        // The loop ends at the first frame taken; the deadline keeps a stalled driver thread from
        // hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (s.framesPlayed() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_GT(s.framesPlayed(), 0u);
    }
    // The block's end destroyed the stream while the device was still open, so the system must
    // have dropped it by itself.
    EXPECT_EQ(system.streamCount(), 0u);
}

}  // namespace
}  // namespace audiotest
