// The sample house ads of the bundled remote documents (assets/remote) look like ads for games: a
// picture of the game in the middle, not a pale placeholder square, and a green PLAY button to tap
// in the lower part; each video moves and ends on that button.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "HouseAdsTestSupport.h"
#include "engine/content/ContentPaths.h"
#include "engine/video/VideoDecoder.h"
#include "support/Picture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Picture;

constexpr std::uint32_t kPlayButton = 0x5ac358;  // the face of sprites/ui/button_green.svg

// One picture as 0xRRGGBB rows, from a file or a decoded video frame.
struct Frame {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
};

Frame fromPicture(const Picture& p) {
    return {p.w, p.h, p.rgb};
}

Frame fromDecoder(engine::VideoDecoder& video) {
    video.convert();
    Frame f{video.width(), video.height(), {}};
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const std::uint8_t* p = video.rgba() + y * video.pitch() + 4 * x;
            f.rgb.push_back(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    return f;
}

int channelStep(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

// Share of the pixels of the middle of the picture (the middle half across, rows 20 % to 60 %) that
// sit on a drawn edge: art has outlines and details, a flat or softly shaded square has none.
double edgeShareInTheMiddle(const Frame& f) {
    int edges = 0, pixels = 0;
    for (int y = f.h / 5; y < f.h * 3 / 5; ++y)
        for (int x = f.w / 4; x < f.w * 3 / 4; ++x, ++pixels)
            edges += channelStep(f.at(x, y), f.at(x + 1, y)) > 48;
    return double(edges) / pixels;
}

// Share of the lower third that has the green of the game's PLAY button.
double playButtonShare(const Frame& f) {
    int green = 0, pixels = 0;
    for (int y = f.h * 2 / 3; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x, ++pixels)
            green += testing_support::nearColour(f.at(x, y), kPlayButton, 40);
    return double(green) / pixels;
}

std::size_t coarseColours(const Frame& f) {
    std::set<std::uint32_t> colours;
    for (std::uint32_t c : f.rgb) colours.insert((c >> 5) & 0x070707);
    return colours.size();
}

void expectAnAd(const Frame& f) {
    EXPECT_GT(edgeShareInTheMiddle(f), 0.02) << "a picture of the game in the middle";
    EXPECT_GT(playButtonShare(f), 0.02) << "a PLAY button to tap";
    EXPECT_GE(coarseColours(f), 16u) << "drawn in many colours";
}

TEST(HouseAdArt, EveryPictureOfTheRemoteDocumentsLooksLikeAnAdForAGame) {
    const fs::path pictures = engine::ContentPaths::bundled().root / "remote" / "pictures";
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(pictures)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++seen;
        const Picture picture = Picture::load(entry.path());
        ASSERT_FALSE(picture.empty());
        expectAnAd(fromPicture(picture));
    }
    EXPECT_GE(seen, 4) << "the documents name four pictures";
}

TEST(HouseAdArt, EveryHouseVideoMovesAndEndsOnItsPlayButton) {
    for (int k : {1, 2}) {
        SCOPED_TRACE(houseads_test::sampleVideo(k).filename().string());
        engine::VideoDecoder video;
        ASSERT_TRUE(video.open(houseads_test::sampleVideo(k))) << video.error();
        std::vector<Frame> frames;
        while (video.peek() == engine::VideoDecoder::Status::Frame) {
            video.advance();
            if (frames.empty() || video.currentTime() >= 0.5 * double(frames.size()))
                frames.push_back(fromDecoder(video));
        }
        Frame last = fromDecoder(video);
        ASSERT_GE(frames.size(), 5u) << "a clip of a few seconds";
        EXPECT_GT(edgeShareInTheMiddle(frames[frames.size() / 2]), 0.02) << "the game is shown mid-clip";
        int moving = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            int differing = 0;
            for (std::size_t p = 0; p < frames[i].rgb.size(); ++p)
                differing += channelStep(frames[i].rgb[p], frames[i - 1].rgb[p]) > 24;
            moving += differing > int(frames[i].rgb.size() / 50);
        }
        EXPECT_GE(moving, int(frames.size()) / 2) << "it moves";
        expectAnAd(last);
    }
}

}  // namespace
