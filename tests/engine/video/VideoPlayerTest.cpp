/*
 * Drives VideoPlayer with fixed game steps and checks which picture is showing, its state and its
 * clock. A clip goes from prepare to play, update moves the clock and picks the frame due at that
 * time, and currentFrame exposes the result. A frame's index is its place in the clip, while its
 * serial changes whenever the shown picture does, which is how run counts pictures. The expected
 * indexes come from the 25 frames a second of the clips: time * 25, rounded down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VideoTestSupport.h"
#include "engine/video/VideoPlayer.h"

namespace videotest {
namespace {

using engine::VideoFrame;
using engine::VideoPlayer;
using engine::VideoState;

// One game frame at 60 a second. A clip at 25 frames a second therefore keeps each picture for two
// or three steps.
constexpr double kStep = 1.0 / 60.0;

fs::path houseAd() {
    return fs::path(PINFISH_ASSET_DIR) / "remote" / "videos" / "housead1.mp4";
}

class VideoPlayerTest : public ::testing::Test {
  protected:
    // Whole 1/60 s game frames until `seconds` have passed; returns how many different pictures were shown.
    int run(VideoPlayer& video, double seconds) {
        // Rounds instead of cutting off, since a quotient such as 0.2 / kStep may come out just
        // under 12 and lose a step.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        int shown = 0;
        std::uint64_t serial = video.currentFrame().serial;
        for (int i = 0; i < steps; ++i) {
            video.update(kStep);
            // Counts at most one change per update, so pictures passed over within a single step
            // are not counted.
            if (video.currentFrame().serial != serial) ++shown;
            serial = video.currentFrame().serial;
        }
        return shown;
    }
    // Returns the pixels as bytes of its own, so a picture can still be compared after the player
    // has moved on. The player must have a picture.
    static std::vector<std::uint8_t> picture(const VideoPlayer& player) {
        const VideoFrame f = player.currentFrame();
        return snapshot(f.pixels, f.width, f.height, f.pitch);
    }

    ScratchDir dir;
    // Declared after dir and so destroyed before it, while the scratch files it may be playing
    // from still have their directory.
    VideoPlayer player;
};

TEST_F(VideoPlayerTest, PreparesTheClipAndShowsItsFirstFrame) {
    EXPECT_EQ(player.state(), VideoState::Idle);
    EXPECT_EQ(player.currentFrame().pixels, nullptr);

    ASSERT_TRUE(player.prepare(data("tiny.mp4"))) << player.error();
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(player.state(), VideoState::Prepared);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.finished());
    EXPECT_TRUE(player.error().empty());
    EXPECT_DOUBLE_EQ(player.frameRate(), 25.0);
    EXPECT_NEAR(player.durationSeconds(), 1.0, 0.05);

    const VideoFrame f = player.currentFrame();
    ASSERT_NE(f.pixels, nullptr);
    EXPECT_EQ(f.width, 64);
    EXPECT_EQ(f.height, 64);
    EXPECT_EQ(f.index, 0);
    // A shown picture never has serial 0, so a reader that starts from 0 sees the first frame as
    // new.
    EXPECT_NE(f.serial, 0u);
    EXPECT_GT(colourCount(f.pixels, f.width, f.height, f.pitch), 16u);
}

TEST_F(VideoPlayerTest, AdvancesAtTheFileFrameRate) {
    ASSERT_TRUE(player.prepare(data("tiny.mp4"))) << player.error();
    const auto first = picture(player);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());

    const int shown = run(player, 0.5);
    // At 25 fps the frame of 0.48 s is on screen after 0.5 s; at 60 game frames a second none is missed.
    EXPECT_EQ(player.currentFrame().index, 12);
    EXPECT_NEAR(player.currentFrame().time, 0.48, 1e-6);
    // Frames 1 to 12 count as shown; frame 0 was already there when run began.
    EXPECT_EQ(shown, 12);
    // The player's clock runs on between pictures, so it reads 0.5 while the frame on screen is
    // the one of 0.48.
    EXPECT_NEAR(player.time(), 0.5, 1e-9);
    EXPECT_NE(picture(player), first);
    const VideoFrame f = player.currentFrame();
    EXPECT_GT(colourCount(f.pixels, f.width, f.height, f.pitch), 16u);
}

TEST_F(VideoPlayerTest, MovesOnlyWhilePlaying) {
    ASSERT_TRUE(player.prepare(data("tiny.mp4"))) << player.error();
    // Time passed before play must not count, or the clip would start part of the way in.
    EXPECT_EQ(run(player, 0.5), 0) << "prepared but not started";
    EXPECT_EQ(player.currentFrame().index, 0);

    ASSERT_TRUE(player.play());
    run(player, 0.2);
    // Frame 5 is due at 5 * 0.04 = 0.2 s, just where 12 steps of 1/60 s end, so rounding in the
    // summed steps must not hold it back.
    EXPECT_EQ(player.currentFrame().index, 5);
    player.pause();
    EXPECT_EQ(player.state(), VideoState::Paused);
    EXPECT_EQ(run(player, 0.5), 0);
    EXPECT_EQ(player.currentFrame().index, 5);

    ASSERT_TRUE(player.play());
    run(player, 0.2);
    // 0.2 s before the pause and 0.2 s after it make 0.4 s, which is frame 10. The half second
    // spent paused is not caught up.
    EXPECT_EQ(player.currentFrame().index, 10);

    // A negative step must not run the clip backwards, and NaN must not get into the clock, where
    // each later sum would be NaN too.
    player.update(-1.0);
    player.update(std::nan(""));
    EXPECT_EQ(player.currentFrame().index, 10) << "nonsense steps are ignored";
}

TEST_F(VideoPlayerTest, NonLoopingClipFinishesOnItsLastFrame) {
    ASSERT_TRUE(player.prepare(data("tiny.mp4"))) << player.error();
    player.setLooping(false);
    ASSERT_TRUE(player.play());
    // 0.99 s rounds to 59 steps, or 0.983 s: after the last frame's start at 0.96 and before the
    // end at 1.0.
    run(player, 0.99);
    EXPECT_TRUE(player.isPlaying()) << "the last frame is still on screen for its 40 ms";
    run(player, 0.2);
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(player.currentFrame().index, 24);
    // The clock stops at the clip's length and does not keep the excess of the last step.
    EXPECT_NEAR(player.time(), 1.0, 1e-6);
    EXPECT_EQ(run(player, 0.5), 0);

    // Playing a finished clip starts it over.
    ASSERT_TRUE(player.play());
    // play itself brings back the first picture; no update has run yet.
    EXPECT_EQ(player.currentFrame().index, 0);
    run(player, 0.1);
    // 0.1 s * 25 = 2.5, so frame 2 is showing.
    EXPECT_EQ(player.currentFrame().index, 2);
}

TEST_F(VideoPlayerTest, LoopingClipReturnsToTheStart) {
    // A second player halted at 0.2 s of its first pass gives the picture to compare with.
    VideoPlayer reference;
    ASSERT_TRUE(reference.prepare(data("tiny.mp4")));
    ASSERT_TRUE(reference.play());
    run(reference, 0.2);

    ASSERT_TRUE(player.prepare(data("tiny.mp4"))) << player.error();
    player.setLooping(true);
    ASSERT_TRUE(player.play());
    run(player, 1.2);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.finished());
    // 1.2 s is one full pass of 1 s and 0.2 s of the next, so frame 5 is showing again and time
    // counts from the start of the current pass.
    EXPECT_EQ(player.currentFrame().index, 5);
    EXPECT_NEAR(player.time(), 0.2, 1e-6);
    EXPECT_EQ(picture(player), picture(reference)) << "the second pass shows the same pictures";

    // Three more whole passes end at the same place, so the loops must not drift.
    run(player, 3.0);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.currentFrame().index, 5);
}

TEST_F(VideoPlayerTest, StopGoesBackToTheFirstFrame) {
    ASSERT_TRUE(player.prepare(data("tiny.mp4"))) << player.error();
    const auto first = picture(player);
    ASSERT_TRUE(player.play());
    run(player, 0.5);
    const auto serial = player.currentFrame().serial;

    player.stop();
    // The state is Prepared and not Idle: the clip stays loaded, and play works again without a
    // new prepare.
    EXPECT_EQ(player.state(), VideoState::Prepared);
    EXPECT_EQ(player.currentFrame().index, 0);
    EXPECT_NE(player.currentFrame().serial, serial) << "a texture must pick up the change";
    EXPECT_EQ(picture(player), first);
    EXPECT_EQ(player.time(), 0.0);

    ASSERT_TRUE(player.play());
    run(player, 0.2);
    EXPECT_EQ(player.currentFrame().index, 5);
}

// Each case makes one large update and checks that it goes straight to the frame due at the end of
// it.
TEST_F(VideoPlayerTest, LongHitchesSkipFramesInsteadOfShowingEach) {
    struct Case {
        const char* what;
        fs::path file;
        bool loop;
        double hitch;
        int index;
        VideoState state;
    };
    // The indexes follow from the hitch: 1.0 * 25 = 25; 1000 s in a clip that does not loop stays
    // on its last frame, 24; looping, 1000.3 s leaves 0.3 s into a pass, and 0.3 * 25 = 7.5 gives
    // 7.
    const Case cases[] = {
        {"one second in a 3.5 s clip", houseAd(), false, 1.0, 25, VideoState::Playing},
        {"past the end", data("tiny.mp4"), false, 1000.0, 24, VideoState::Finished},
        {"many loops at once", data("tiny.mp4"), true, 1000.3, 7, VideoState::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(player.prepare(c.file)) << player.error();
        // Set for each case because they share one player.
        player.setLooping(c.loop);
        ASSERT_TRUE(player.play());
        // Read after play, so the picture put up by prepare is not counted against the hitch.
        const auto serial = player.currentFrame().serial;
        player.update(c.hitch);
        EXPECT_EQ(player.state(), c.state);
        EXPECT_EQ(player.currentFrame().index, c.index);
        EXPECT_EQ(player.currentFrame().serial, serial + 1)
            << "only the picture that lands on screen is shown";
    }

    // Normal play goes on from where the hitch landed.
    ASSERT_TRUE(player.prepare(houseAd())) << player.error();
    ASSERT_TRUE(player.play());
    // 1.6 s lands on frame 40. Another 0.5 s makes 2.1 s, frame 52, and 0.4 s more makes 2.5 s,
    // frame 62, which is the ten new pictures expected last.
    player.update(1.6);
    run(player, 0.5);
    EXPECT_EQ(player.currentFrame().index, 52);
    EXPECT_EQ(run(player, 0.4), 10);
}

TEST_F(VideoPlayerTest, DamagedDataStopsPlaybackWithAnError) {
    // The index and the first pictures are intact; the data from about 0.3 s on is noise.
    const auto file = dir.noisyCopy(data("tiny.mp4"), 6000, 3000, "damaged.mp4");
    // Preparing succeeds because the first picture can be decoded; the damage only shows once
    // playback reaches it.
    ASSERT_TRUE(player.prepare(file)) << player.error();
    ASSERT_TRUE(player.play());
    run(player, 1.2);
    EXPECT_EQ(player.state(), VideoState::Error);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.finished());
    EXPECT_NE(player.error().find("decoding failed"), std::string::npos) << player.error();
    EXPECT_NE(player.error().find("damaged.mp4"), std::string::npos) << player.error();

    // The last good picture stays; nothing more happens.
    const VideoFrame f = player.currentFrame();
    ASSERT_NE(f.pixels, nullptr);
    // A range and not an exact index: the test asks only that playback got past the first picture
    // and not to the last.
    EXPECT_GT(f.index, 0);
    EXPECT_LT(f.index, 24);
    // The error state is final for this clip: play is refused, and stop neither clears it nor goes
    // back to the first frame.
    EXPECT_FALSE(player.play());
    player.stop();
    EXPECT_EQ(run(player, 0.5), 0);
    EXPECT_EQ(player.state(), VideoState::Error);
}

TEST_F(VideoPlayerTest, BadFilesAreNeverPrepared) {
    const std::pair<const char*, fs::path> cases[] = {
        {"missing", dir / "missing.mp4"},
        {"text named .mp4", dir.textFile("readme.mp4", "not a video at all\n")},
        {"first 2 KB", dir.cutCopy(data("tiny.mp4"), 2048, "cut.mp4")},
        {"sound only", data("audio-only.m4a")},
    };
    // One player takes all the files in turn, so each prepare after the first starts from the
    // error state.
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(player.prepare(file));
        EXPECT_EQ(player.state(), VideoState::Error);
        EXPECT_FALSE(player.isPrepared());
        EXPECT_FALSE(player.error().empty());
        // A failed prepare leaves no picture at all, unlike damage met during play, which keeps
        // the last good one.
        EXPECT_EQ(player.currentFrame().pixels, nullptr);
        EXPECT_EQ(player.frameRate(), 0.0);
        EXPECT_FALSE(player.play());
        // Updating without a usable clip must do nothing.
        player.update(1.0);
        EXPECT_FALSE(player.isPlaying());
    }
}

TEST_F(VideoPlayerTest, PreparingAgainReplacesTheClip) {
    ASSERT_TRUE(player.prepare(data("tiny.mp4"))) << player.error();
    ASSERT_TRUE(player.play());
    run(player, 0.3);
    const auto serial = player.currentFrame().serial;

    // Called while the first clip is still playing, with no stop or close before it. The new clip
    // waits for its own play.
    ASSERT_TRUE(player.prepare(data("halves.mp4"))) << player.error();
    EXPECT_EQ(player.state(), VideoState::Prepared);
    EXPECT_EQ(player.time(), 0.0);
    const VideoFrame f = player.currentFrame();
    EXPECT_EQ(f.width, 32);
    EXPECT_EQ(f.index, 0);
    // If the count began again, a texture that remembers the last serial could take the new clip's
    // picture for one it already has.
    EXPECT_GT(f.serial, serial) << "the serial keeps counting across clips";
    EXPECT_TRUE(isColour(pixelAt(f.pixels, f.pitch, 4, 16), {255, 0, 0, 255}));

    // Closing brings back the state from before the first prepare: Idle, with no pixels.
    player.close();
    EXPECT_EQ(player.state(), VideoState::Idle);
    EXPECT_EQ(player.currentFrame().pixels, nullptr);
}

}  // namespace
}  // namespace videotest
