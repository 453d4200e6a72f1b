/*
 * Feeds encoded pictures from memory to the decoder and checks that it returns either a surface or
 * a reason for refusing. A table runs good, over-budget, cancelled and broken input through the
 * same call with different budgets. A second test looks at the decoded pixels themselves.
 */
#include "engine/render/PictureDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/ManyScanJpeg.h"

namespace {

using engine::DecodedPicture;
using engine::PictureBudget;
using testing_support::manyScanJpeg;

std::string testData(const char* name) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, which then shows up as a failed decode.
    std::ifstream in(std::filesystem::path(PINFISH_TEST_DATA) / "orchestration" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The budget holds a pointer to this flag, so it must outlive the decode. It is set from the
// start, so no second thread is needed to cancel.
const std::atomic<bool> kCancelled{true};

TEST(PictureDecoderTest, DecodesWithinItsBudgetAndStopsWithTheReasonPastIt) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        std::string bytes;
        PictureBudget budget;
        int width;              // 0: refused
        const char* errorPart;  // refused: a part of the reason
    };
    // Limits not named in a budget keep their defaults. The 0 ms limit makes the time case
    // independent of how fast the machine is.
    const Case cases[] = {
        {"a PNG", testData("tile.png"), {}, 8, ""},
        {"a baseline JPEG", testData("tile.jpg"), {}, 10, ""},
        {"a progressive JPEG with a few scans", manyScanJpeg(64, 48, 9), {}, 64, ""},
        {"scans past the budget", manyScanJpeg(256, 256, 500), {.maxScans = 100}, 0, "more than 100 scans"},
        {"time past the budget",
         manyScanJpeg(1024, 1024, 50),
         {.maxTime = 0ms},
         0,
         "still decoding after 0 ms"},
        {"cancelled", manyScanJpeg(64, 48, 9), {.cancelled = &kCancelled}, 0, "cancelled"},
        {"a JPEG cut off in its header", manyScanJpeg(64, 48, 9).substr(0, 30), {}, 0, ""},
        {"not a picture", "<html>not found</html>", {}, 0, ""},
    };
    for (const Case& c : cases) {
        const DecodedPicture d = DecodedPicture::decode(c.bytes, c.budget);
        if (c.width > 0) {
            // ASSERT rather than EXPECT, as the next line reads through d.surface.
            ASSERT_TRUE(d) << c.what << ": " << d.error;
            EXPECT_EQ(d.surface->w, c.width) << c.what;
            EXPECT_TRUE(d.error.empty()) << c.what;
        } else {
            EXPECT_FALSE(d) << c.what;
            EXPECT_FALSE(d.error.empty()) << c.what;
            EXPECT_NE(d.error.find(c.errorPart), std::string::npos) << c.what << ": " << d.error;
        }
    }
}

TEST(PictureDecoderTest, AProgressiveJpegDecodesToItsPixels) {
    const DecodedPicture d = DecodedPicture::decode(manyScanJpeg(40, 24, 3));
    ASSERT_TRUE(d) << d.error;
    // One more than the 3 passed to manyScanJpeg.
    EXPECT_EQ(d.scans, 4);
    ASSERT_EQ(d.surface->format->format, SDL_PIXELFORMAT_RGB24);
    const auto* pixels = static_cast<const unsigned char*>(d.surface->pixels);
    // Rows are stepped by pitch, since SDL may pad them beyond width * 3 bytes. Checking the first
    // and the last pixel shows that decoding reached the far corner.
    const auto* last = pixels + (d.surface->h - 1) * d.surface->pitch + (d.surface->w - 1) * 3;
    for (const unsigned char* p : {pixels, last}) EXPECT_EQ(int(p[0]), 128);  // every DC is mid grey
}

}  // namespace
