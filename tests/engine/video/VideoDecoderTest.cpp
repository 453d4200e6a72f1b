/*
 * Runs the decoder over small clips with known content and checks its pictures, times and errors.
 * A successful open already holds the first picture; after that peek says whether another frame is
 * waiting, nextTime gives its time, advance makes it current, and convert is called before rgba is
 * read again. Jumps by rewind or skipTowards only choose what peek reports next. The last test
 * feeds one decoder a run of bad files and then a good one, so a failure must leave nothing
 * behind.
 */
#include <gtest/gtest.h>

#include "VideoTestSupport.h"
#include "engine/video/VideoDecoder.h"

namespace videotest {
namespace {

using engine::VideoDecoder;
using Status = VideoDecoder::Status;

TEST(VideoDecoder, OpensTheClipWithItsFirstPictureDecoded) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(data("tiny.mp4"))) << decoder.error();
    EXPECT_TRUE(decoder.isOpen());
    EXPECT_EQ(decoder.width(), 64);
    EXPECT_EQ(decoder.height(), 64);
    // A row may be padded beyond its 64 * 4 bytes, so pixels have to be addressed by pitch and not
    // by width.
    EXPECT_GE(decoder.pitch(), 64 * 4);
    EXPECT_DOUBLE_EQ(decoder.frameRate(), 25.0);
    EXPECT_NEAR(decoder.durationSeconds(), 1.0, 0.05);
    EXPECT_EQ(decoder.currentTime(), 0.0);
    ASSERT_NE(decoder.rgba(), nullptr);
    // The test pattern has colour bars and a gradient, not a blank buffer.
    EXPECT_GT(colourCount(decoder.rgba(), 64, 64, decoder.pitch()), 16u);
}

TEST(VideoDecoder, ConvertsToRgbaInByteOrder) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(data("halves.mp4"))) << decoder.error();
    // The sample columns below rely on this width: 4 and 27 lie well away from the seam at 16,
    // where the two colours could blend.
    ASSERT_EQ(decoder.width(), 32);
    // Left half red, right half blue: catches swapped channels and wrong colour matrices.
    EXPECT_TRUE(isColour(pixelAt(decoder.rgba(), decoder.pitch(), 4, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(isColour(pixelAt(decoder.rgba(), decoder.pitch(), 27, 16), {0, 0, 255, 255}));
}

TEST(VideoDecoder, ScalesToARequestedSize) {
    struct Case {
        int askW, askH, wantW, wantH;
    };
    // A size of 0 is worked out from the other one and the clip's shape. The clip is square, so 32
    // x 0 gives 32 x 32 and 0 x 16 gives 16 x 16. When both are given they are used as they are,
    // even if that stretches the picture, as 40 x 20 does.
    for (const Case c : {Case{32, 0, 32, 32}, Case{0, 16, 16, 16}, Case{40, 20, 40, 20}}) {
        SCOPED_TRACE(testing::Message() << c.askW << "x" << c.askH);
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.open(data("halves.mp4"), c.askW, c.askH)) << decoder.error();
        EXPECT_EQ(decoder.width(), c.wantW);
        EXPECT_EQ(decoder.height(), c.wantH);
        // The source size stays that of the file, whatever size was asked for.
        EXPECT_EQ(decoder.sourceWidth(), 32);
        EXPECT_GE(decoder.pitch(), c.wantW * 4);
        // The colours survive the scaling: left edge red, right edge blue.
        EXPECT_TRUE(isColour(pixelAt(decoder.rgba(), decoder.pitch(), 0, c.wantH / 2), {255, 0, 0, 255}));
        EXPECT_TRUE(
            isColour(pixelAt(decoder.rgba(), decoder.pitch(), c.wantW - 1, c.wantH / 2), {0, 0, 255, 255}));
    }
}

TEST(VideoDecoder, DecodesEveryFrameInOrderThenEndsAndRewinds) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(data("tiny.mp4"))) << decoder.error();
    const auto first = snapshot(decoder.rgba(), 64, 64, decoder.pitch());

    // Starts at 1 because open has already decoded the first frame.
    int frames = 1;
    double last = decoder.currentTime();
    while (decoder.peek() == Status::Frame) {
        // At 25 frames a second the gap is 1 / 25 = 0.04 s. With 25 frames, the last one starts at
        // 24 * 0.04 = 0.96 s, not at the clip's 1 s end.
        EXPECT_NEAR(decoder.nextTime() - last, 0.04, 1e-6) << "frame " << frames;
        last = decoder.nextTime();
        decoder.advance();
        ++frames;
    }
    // The loop also stops on Status::Error, so this tells a proper end from a failed decode.
    EXPECT_EQ(decoder.peek(), Status::End) << decoder.error();
    EXPECT_EQ(frames, 25);
    EXPECT_NEAR(decoder.currentTime(), 0.96, 1e-6);
    ASSERT_TRUE(decoder.convert());
    EXPECT_NE(snapshot(decoder.rgba(), 64, 64, decoder.pitch()), first) << "the pattern moves";

    ASSERT_TRUE(decoder.rewind()) << decoder.error();
    // After rewind the first frame is waiting rather than current, unlike after open, so it takes
    // an advance before convert.
    ASSERT_EQ(decoder.peek(), Status::Frame);
    EXPECT_EQ(decoder.nextTime(), 0.0);
    decoder.advance();
    ASSERT_TRUE(decoder.convert());
    EXPECT_EQ(snapshot(decoder.rgba(), 64, 64, decoder.pitch()), first);
}

TEST(VideoDecoder, SkipsAheadOnlyToAKeyFrameBeyondWhatIsDecoded) {
    // The house ad has a key frame every second.
    VideoDecoder ad;
    ASSERT_TRUE(ad.open(fs::path(PINFISH_ASSET_DIR) / "remote" / "videos" / "housead1.mp4")) << ad.error();
    // Key frames lie at 0, 1, 2 and so on, so a target of 2.5 s lands on 2.0. A decoder can only
    // start afresh at a key frame.
    ASSERT_TRUE(ad.skipTowards(2.5));
    ASSERT_EQ(ad.peek(), Status::Frame) << ad.error();
    EXPECT_NEAR(ad.nextTime(), 2.0, 1e-6) << "the last key frame at or before the target";
    ad.advance();
    ASSERT_EQ(ad.peek(), Status::Frame);
    EXPECT_NEAR(ad.nextTime(), 2.04, 1e-6) << "and on from there";
    // The last key frame before 2.9 s is again 2.0, and that one has been passed; jumping there
    // would go backwards.
    EXPECT_FALSE(ad.skipTowards(2.9)) << "that key frame is already behind";
    EXPECT_NEAR(ad.nextTime(), 2.04, 1e-6);

    // tiny.mp4 is 1 s long: its only key frame is the first one.
    VideoDecoder tiny;
    ASSERT_TRUE(tiny.open(data("tiny.mp4"))) << tiny.error();
    EXPECT_FALSE(tiny.skipTowards(0.9));
    ASSERT_EQ(tiny.peek(), Status::Frame);
    EXPECT_NEAR(tiny.nextTime(), 0.04, 1e-6) << "a refused jump leaves the position alone";
}

TEST(VideoDecoder, RefusesBadFilesWithAClearError) {
    ScratchDir dir;
    const auto tiny = data("tiny.mp4");
    const auto halves = data("halves.mp4");
    struct Case {
        const char* what;
        fs::path file;
        const char* says;
    };
    // The cuts fail differently because of where each file keeps its index. In tiny.mp4 it is at
    // the end, so the first 2048 bytes lack it; halves.mp4 still has it after losing its last 300
    // bytes, and only picture data is missing.
    const Case cases[] = {
        {"missing file", dir / "gone.mp4", "not found"},
        {"text named .mp4", dir.textFile("notes.mp4", "this is not a video\n"), "not a playable video file"},
        {"empty file", dir.textFile("empty.mp4", ""), "not a playable video file"},
        {"first 2 KB, index lost", dir.cutCopy(tiny, 2048, "cut2k.mp4"), "not a playable video file"},
        {"index intact, data cut off", dir.cutCopy(halves, fs::file_size(halves) - 300, "cut.mp4"),
         "truncated"},
        {"first picture damaged", dir.noisyCopy(tiny, 1000, 9000, "noisy.mp4"),
         "no picture could be decoded"},
        {"sound only", data("audio-only.m4a"), "no video stream"},
        {"folder", dir.path(), "folder"},
    };
    VideoDecoder decoder;  // one decoder for all: a failure leaves it ready for the next file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decoder.open(c.file));
        EXPECT_FALSE(decoder.isOpen());
        EXPECT_EQ(decoder.rgba(), nullptr);
        EXPECT_NE(decoder.error().find(c.says), std::string::npos) << decoder.error();
        EXPECT_NE(decoder.error().find(c.file.filename().string()), std::string::npos) << decoder.error();
        // A decoder with no open file reports Error, not End, so a caller cannot take a failed
        // open for a finished clip.
        EXPECT_EQ(decoder.peek(), Status::Error);
    }
    EXPECT_TRUE(decoder.open(tiny)) << decoder.error();
    // A successful open clears the message left by the failure before it.
    EXPECT_TRUE(decoder.error().empty());
}

}  // namespace
}  // namespace videotest
