// A clip's sound track through the player onto an audio system without a device. The tests stand in
// for the device: each step they render what the mixer would have played since the last one
// (AudioSystem::mixStreams), then move the player on, as a real device and frame loop interleave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "VideoTestSupport.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/video/VideoPlayer.h"

namespace videotest {
namespace {

using engine::AudioStream;
using engine::AudioSystem;
using engine::VideoPlayer;

constexpr double kStep = 1.0 / 60.0;

fs::path houseAd() {
    return fs::path(PINFISH_ASSET_DIR) / "remote" / "videos" / "housead1.mp4";
}

AudioSystem::Options silentSystem() {
    AudioSystem::Options o;
    o.openDevice = false;
    return o;
}

int peak(const std::vector<std::int16_t>& samples) {
    int p = 0;
    for (std::int16_t s : samples) p = std::max(p, std::abs(int(s)));
    return p;
}

class VideoSoundTest : public ::testing::Test {
  protected:
    void SetUp() override { player.setSoundOutput(&audio); }
    double rate() const { return audio.streamRate(); }
    // Steps of the frame loop where the system itself stands in for the device.
    void run(double seconds) {
        for (int i = 0, n = int(std::lround(seconds / kStep)); i < n; ++i) {
            player.update(kStep);
            audio.update(kStep, kStep);
        }
    }

    ScratchDir dir;
    AudioSystem audio{silentSystem()};
    VideoPlayer player;
};

TEST_F(VideoSoundTest, TheSoundTrackIsHandedToTheMixerAsThePicturesMove) {
    ASSERT_TRUE(player.prepare(houseAd())) << player.error();
    const AudioStream* sound = player.sound();
    ASSERT_NE(sound, nullptr) << player.soundError();
    EXPECT_EQ(audio.streamCount(), 1u);
    EXPECT_EQ(sound->framesQueued(), 0u) << "nothing before play";
    ASSERT_TRUE(player.play());
    run(1.0);
    EXPECT_NEAR(double(sound->framesPlayed()) / rate(), player.time(), kStep);
    EXPECT_NEAR(double(sound->framesQueued()) / rate(), player.time() + VideoPlayer::kSoundLeadSeconds,
                kStep);
    // It is the clip's sound (a tone at an eighth of full scale), in the mixer's format.
    std::vector<std::int16_t> out(std::size_t(audio.streamChannels()) * 2048, 0);
    audio.mixStreams(out.data(), 2048);
    EXPECT_GT(peak(out), 2000);
    EXPECT_LT(peak(out), 8000);
}

// What a device would play, step by step, while the frame loop goes through a script of events;
// and when the white picture and the tone of the sync clip (both at 1.0 s to 1.2 s) came.
struct SyncRun {
    double flashAt = -1, toneAt = -1, toneUntil = -1;
    std::uint64_t queuedAtUnmute = 0;
};

class VideoSoundSyncTest : public VideoSoundTest {
  protected:
    // events: real time → what happens then; hitches: real time → a longer step taken then.
    SyncRun play(const std::map<double, std::function<void()>>& events,
                 const std::map<double, double>& hitches) {
        SyncRun r;
        EXPECT_TRUE(player.prepare(data("sync.mp4"))) << player.error();
        EXPECT_NE(player.sound(), nullptr) << player.soundError();
        if (!player.sound()) return r;
        player.play();
        auto next = events.begin();
        auto hitch = hitches.begin();
        const int channels = audio.streamChannels();
        std::vector<std::int16_t> out;
        double real = 0;
        while (real < 2.5) {
            double dt = kStep;
            if (hitch != hitches.end() && real >= hitch->first) dt = (hitch++)->second;
            // The device plays the time that passed ...
            out.assign(std::size_t(std::lround(dt * rate())) * std::size_t(channels), 0);
            audio.mixStreams(out.data(), int(out.size()) / channels);
            for (std::size_t i = 0; i < out.size(); i += std::size_t(channels)) {
                const double at = real + double(i / std::size_t(channels)) / rate();
                if (std::abs(out[i]) > 4000) {
                    if (r.toneAt < 0) r.toneAt = at;
                    r.toneUntil = at;
                }
            }
            real += dt;
            while (next != events.end() && real >= next->first - 1e-9) (next++)->second();
            // ... then the frame's update moves the picture.
            player.update(dt);
            const engine::VideoFrame f = player.currentFrame();
            if (r.flashAt < 0 && f.pixels && pixelAt(f.pixels, f.pitch, f.width / 2, f.height / 2).r > 200)
                r.flashAt = real;
        }
        return r;
    }
};

TEST_F(VideoSoundSyncTest, SoundAndPicturesStayTogether) {
    struct Case {
        const char* what;
        std::map<double, std::function<void()>> events;
        std::map<double, double> hitches;
    };
    SyncRun* current = nullptr;
    const Case cases[] = {
        {"straight through", {}, {}},
        {"stopped and started again",
         {{0.5,
           [&] {
               player.stop();
               player.play();
           }}},
         {}},
        {"a hitch of 0.4 s before", {}, {{0.5, 0.4}}},
        {"paused for 0.3 s before", {{0.6, [&] { player.pause(); }}, {0.9, [&] { player.play(); }}}, {}},
        {"muted until just before",
         {{0.0, [&] { player.setSoundMuted(true); }},
          {0.9,
           [&] {
               current->queuedAtUnmute = player.sound()->framesQueued();
               player.setSoundMuted(false);
           }}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyncRun r;
        current = &r;
        r = play(c.events, c.hitches);
        ASSERT_GT(r.flashAt, 0) << "the white picture never showed";
        ASSERT_GT(r.toneAt, 0) << "the tone was never heard";
        // Within a picture (25 a second) of each other, as the eye and ear take it together.
        EXPECT_NEAR(r.toneAt, r.flashAt, 1.0 / 25);
        EXPECT_NEAR(r.toneUntil - r.toneAt, 0.2, 1.0 / 25);
        EXPECT_EQ(r.queuedAtUnmute, 0u) << "a muted clip hands the mixer nothing";
    }
}

TEST_F(VideoSoundTest, PauseHoldsTheSoundAndStopCloseAndTheEndLetItGo) {
    ASSERT_TRUE(player.prepare(houseAd())) << player.error();
    const AudioStream* sound = player.sound();
    ASSERT_NE(sound, nullptr);
    player.play();
    run(0.5);
    player.pause();
    const auto played = sound->framesPlayed();
    const int waiting = sound->queuedFrames();
    run(0.5);
    EXPECT_EQ(sound->framesPlayed(), played) << "paused: the mixer takes nothing";
    EXPECT_EQ(sound->queuedFrames(), waiting) << "what waits is heard on resume";
    player.play();
    run(0.5);
    EXPECT_NEAR(double(sound->framesPlayed()) / rate(), player.time(), kStep);

    player.stop();
    EXPECT_EQ(sound->queuedFrames(), 0) << "stop is silent at once";
    player.play();
    run(4.0);  // past the end of the 3.5 s clip
    ASSERT_TRUE(player.finished());
    const auto queued = sound->framesQueued();
    run(0.5);
    EXPECT_EQ(sound->framesQueued(), queued) << "a finished clip hands over no more";
    EXPECT_EQ(sound->queuedFrames(), 0);

    player.close();
    EXPECT_EQ(player.sound(), nullptr);
    EXPECT_EQ(audio.streamCount(), 0u);
}

TEST_F(VideoSoundTest, ALoopingClipPlaysItsSoundEveryRound) {
    player.setLooping(true);
    ASSERT_TRUE(player.prepare(data("tiny.mp4"))) << player.error();  // 1 s, a 22.05 kHz sound track
    ASSERT_NE(player.sound(), nullptr) << player.soundError();
    player.play();
    run(2.5);
    EXPECT_NEAR(double(player.sound()->framesPlayed()) / rate(), 2.5, 0.05);
}

TEST_F(VideoSoundTest, AMixerThatTakesNothingHoldsOnlyTheComingMoment) {
    ASSERT_TRUE(player.prepare(houseAd())) << player.error();
    player.play();
    for (int i = 0; i < 120; ++i) player.update(kStep);  // no device, no one rendering
    const int waiting = player.sound()->queuedFrames();
    EXPECT_LE(waiting, std::lround((VideoPlayer::kSoundLeadSeconds + 0.05) * rate()))
        << "late sound is dropped, not saved up";
    EXPECT_GT(waiting, 0);
}

TEST_F(VideoSoundTest, WithoutASoundTrackOrAnOutputOnlyThePicturesPlay) {
    ASSERT_TRUE(player.prepare(data("halves.mp4"))) << player.error();
    EXPECT_EQ(player.sound(), nullptr);
    EXPECT_TRUE(player.soundError().empty()) << player.soundError();
    ASSERT_TRUE(player.play());
    run(0.2);
    EXPECT_GT(player.currentFrame().index, 0);

    VideoPlayer picturesOnly;
    ASSERT_TRUE(picturesOnly.prepare(houseAd())) << picturesOnly.error();
    EXPECT_EQ(picturesOnly.sound(), nullptr);
    EXPECT_EQ(audio.streamCount(), 0u) << "neither puts a stream on the mixer";
}

}  // namespace
}  // namespace videotest
