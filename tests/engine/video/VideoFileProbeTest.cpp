/*
 * Runs the probe over good videos and a range of files that are not playable, and checks its
 * verdict, its error text and the facts it reports. For each accepted file the same path is opened
 * with VideoDecoder, so the two must agree on size and length.
 */
#include <gtest/gtest.h>

#include "VideoTestSupport.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoFileProbe.h"

namespace videotest {
namespace {

using engine::VideoFileProbe;

// Path of a file below the asset directory, given relative to it.
fs::path sample(const std::string& name) {
    return fs::path(PINFISH_ASSET_DIR) / name;
}

TEST(VideoFileProbe, TellsThePlayersVideosFromEverythingElse) {
    ScratchDir dir;
    const auto tiny = data("tiny.mp4");
    const auto halves = data("halves.mp4");
    const auto house = sample("remote/videos/housead1.mp4");
    struct Case {
        const char* what;
        fs::path file;
        const char* says;  // null: a video
    };
    // The folder case expects "not found" here, while the decoder's own test expects an error that
    // mentions a folder.
    const Case cases[] = {
        {"house video", house, nullptr},
        {"index at the end", tiny, nullptr},
        {"no sound track", halves, nullptr},
        {"error page", dir.textFile("page.mp4", "<!DOCTYPE html><html><body>Not found</body></html>\n"),
         "not a playable video file"},
        {"empty file", dir.textFile("empty.mp4", ""), "not a playable video file"},
        {"first 2 KB, index lost", dir.cutCopy(tiny, 2048, "cut2k.mp4"), "not a playable video file"},
        {"index intact, data cut off", dir.cutCopy(house, fs::file_size(house) / 2, "half.mp4"), "truncated"},
        {"sound only", data("audio-only.m4a"), "no video stream"},
        {"a picture", sample("remote/pictures/menuad1.png"), "still picture"},
        {"missing file", dir / "gone.mp4", "not found"},
        {"folder", dir.path(), "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VideoFileProbe::Result r = VideoFileProbe::probe(c.file);
        // A null says marks a file that must be accepted.
        EXPECT_EQ(r.ok, c.says == nullptr) << r.error;
        if (c.says) {
            EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
            EXPECT_NE(r.error.find(c.file.filename().string()), std::string::npos) << r.error;
            // A refused file has no size or length to compare, so it skips the decoder check.
            continue;
        }
        // What the probe reads agrees with the decoder that plays the file.
        engine::VideoDecoder decoder;
        ASSERT_TRUE(decoder.open(c.file)) << decoder.error();
        // Compared with the source size, since a decoder's width and height can be scaled.
        EXPECT_EQ(r.width, decoder.sourceWidth());
        EXPECT_EQ(r.height, decoder.sourceHeight());
        EXPECT_NEAR(r.durationSeconds, decoder.durationSeconds(), 0.05);
    }
    EXPECT_TRUE(VideoFileProbe::probe(house).hasSound);
    EXPECT_FALSE(VideoFileProbe::probe(halves).hasSound);
}

}  // namespace
}  // namespace videotest
