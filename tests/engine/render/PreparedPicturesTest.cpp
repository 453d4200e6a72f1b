#include "engine/render/PreparedPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/LogLines.h"

namespace {

using engine::PreparedPictures;
using engine::SurfacePtr;

SurfacePtr surface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
}

class PreparedPicturesTest : public render_test::RenderFixture {
  protected:
    void TearDown() override {
        PreparedPictures::clear();
        std::error_code ec;
        std::filesystem::remove(file, ec);
        RenderFixture::TearDown();
    }
    const std::string file =
        (std::filesystem::temp_directory_path() / ("pinfish-prepared-" + std::to_string(::getpid()) + ".jpg"))
            .string();
};

// A picture decoded off the frame thread is drawn from what was decoded: its file is not read
// again (here it has been spoilt since), and the kept pixels are let go once used.
TEST_F(PreparedPicturesTest, TheFirstDrawUploadsTheDecodedPictureWithoutReadingItsFile) {
    std::ofstream(file) << "not a picture any more";
    PreparedPictures::put(file, surface(16, 12));
    testing_support::LogLines log;
    engine::Texture* texture = render_->textures().get(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->height(), 12);
    EXPECT_FALSE(log.contains("cannot be loaded"));
    EXPECT_EQ(PreparedPictures::take(file), nullptr);
    EXPECT_EQ(PreparedPictures::bytes(), 0u);
}

TEST_F(PreparedPicturesTest, AtMostTheirBudgetIsKeptAndTheOldestGoFirst) {
    for (int i = 0; i < 4; ++i)
        PreparedPictures::put(file + std::to_string(i), surface(2048, 1024));  // 6 MiB each
    PreparedPictures::put(file + "4", surface(2048, 2048));                    // 12 MiB: the first goes
    EXPECT_LE(PreparedPictures::bytes(), PreparedPictures::kMaxBytes);
    EXPECT_EQ(PreparedPictures::take(file + "0"), nullptr);
    EXPECT_NE(PreparedPictures::take(file + "1"), nullptr);
    EXPECT_NE(PreparedPictures::take(file + "4"), nullptr);
    PreparedPictures::put(file, surface(4096, 4096));  // larger than the whole budget: not kept
    EXPECT_EQ(PreparedPictures::take(file), nullptr);
}

}  // namespace
