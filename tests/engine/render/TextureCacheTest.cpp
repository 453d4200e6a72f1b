/*
 * Exercises the texture cache against real files: lookups that fail, PNGs kept at their own size,
 * SVGs rasterised by requested size, and the dropping of sizes nobody asks for. The fixture writes
 * a few small pictures into a scratch folder, makes it the asset root and collects error log
 * lines, so tests can count both textures and complaints. Some tests call the cache directly;
 * others go through a SpriteRenderer and judge the drawn pixels. The root and the log sink are
 * global, so TearDown has to put them back.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::TextureCache;
using render_test::near;
using render_test::RenderFixture;
namespace fs = std::filesystem;

// Collects error messages for the tests to count. The logger takes a plain function and a user
// pointer, so the static sink gets its object back through that pointer. Each text is copied into
// a string, since a string_view may not outlive the call.
struct ErrorLines {
    std::vector<std::string> lines;
    static void sink(engine::LogLevel level, std::string_view text, void* user) {
        if (level == engine::LogLevel::Error) static_cast<ErrorLines*>(user)->lines.emplace_back(text);
    }
};

// Sprites written into a scratch asset folder, which is the cache's root for the test.
class TextureCacheTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // tested here before going on without an engine.
        if (IsSkipped() || HasFatalFailure()) return;
        savedRoot_ = TextureCache::assetRoot();
        // The test name in the folder name keeps tests of one run out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("pinfish-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "sprites");
        TextureCache::setAssetRoot(dir_);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it. Left half green, right half blue makes flips and
        // offsets visible.
        std::ofstream(dir_ / "sprites/bar.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
            << R"(<rect width="20" height="20" fill="#00ff00"/><rect x="20" width="20" height="20" fill="#0000ff"/></svg>)";
        // This file exists but cannot be decoded, a different failure from a missing one.
        std::ofstream(dir_ / "sprites/broken.png") << "this is not a picture";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 48, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        IMG_SavePNG(s, (dir_ / "sprites/red.png").c_str());
        SDL_FreeSurface(s);
        // Set last, so that errors_ starts with what the test itself causes. The sink holds a
        // pointer into this fixture and must be removed before the fixture dies.
        engine::Log::setSink(&ErrorLines::sink, &errors_);
    }
    // Runs even when SetUp stopped early, in which case both paths are still empty and are left
    // alone. In particular, remove_all must not be given an empty path. The error_code form keeps
    // a failed removal from throwing.
    void TearDown() override {
        engine::Log::setSink(nullptr, nullptr);
        if (!savedRoot_.empty()) TextureCache::setAssetRoot(savedRoot_);
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
        RenderFixture::TearDown();
    }

    fs::path dir_, savedRoot_;
    ErrorLines errors_;
};

TEST_F(TextureCacheTest, MissingOrBrokenFileGivesThePlaceholderAndOneErrorEach) {
    TextureCache& cache = render_->textures();
    for (const char* path : {"sprites/nothing-here.png", "sprites/broken.png", "sprites/nothing.svg"}) {
        errors_.lines.clear();
        engine::Texture* first = cache.get(path);
        // The second request differs in size yet must give the same placeholder and no new error:
        // the failure is remembered per path, not per size.
        engine::Texture* again = cache.get(path, 300, 300);
        ASSERT_NE(first, nullptr) << path;
        EXPECT_TRUE(first->isPlaceholder()) << path;
        EXPECT_EQ(first, again);
        ASSERT_EQ(errors_.lines.size(), 1u) << path;
        EXPECT_NE(errors_.lines[0].find(path), std::string::npos) << errors_.lines[0];
    }
    EXPECT_FALSE(cache.get("sprites/red.png")->isPlaceholder());
}

TEST_F(TextureCacheTest, MissingSpriteDrawsAMagentaChecker) {
    auto* o = objectAt("Ghost", {0, 0});
    auto* sprite = o->addComponent<engine::SpriteRenderer>("sprites/ghost.png");
    sprite->size = {4, 4};
    frame();
    // A second frame looks the sprite up again, and the single error expected below shows that a
    // missing file is not reported every frame.
    frame();
    ASSERT_NE(sprite->lastTexture(), nullptr);
    EXPECT_TRUE(sprite->lastTexture()->isPlaceholder());
    EXPECT_EQ(errors_.lines.size(), 1u);
    // Across the 384-pixel square both checker colours show.
    int magenta = 0, dark = 0;
    // The square spans x 348 to 732 and the samples run from 350 to 728. They must stay inside,
    // because the black background would count as dark too.
    for (int x = 0; x < 380; x += 7) {
        auto p = pixel({540 - 190 + float(x), 960});
        magenta += near(p, 255, 0, 255);
        dark += near(p, 0, 0, 0);
    }
    EXPECT_GT(magenta, 10);
    EXPECT_GT(dark, 10);
}

TEST_F(TextureCacheTest, PngLoadsOnceAndDrawsAtItsPixelSize) {
    TextureCache& cache = render_->textures();
    engine::Texture* a = cache.get("sprites/red.png");
    // The requested size has no effect on a PNG: 500 x 20 returns the same texture, still 96 wide.
    EXPECT_EQ(cache.get("sprites/red.png", 500, 20), a);
    EXPECT_EQ(a->width(), 96);
    auto* o = objectAt("Red", {0, 0});
    auto* sprite = o->addComponent<engine::SpriteRenderer>("sprites/red.png");
    frame();
    // 96 x 48 pixels at 96 pixels a unit: 1 x 0.5 units around the origin.
    EXPECT_FLOAT_EQ(sprite->drawnSize().x, 1.0f);
    EXPECT_FLOAT_EQ(sprite->drawnSize().y, 0.5f);
    // Half the size is 48 x 24 pixels, so (45, 21) from the centre is just inside, while 51 across
    // or 27 up is just outside.
    EXPECT_TRUE(near(pixel({540 + 45, 960 + 21}), 255, 0, 0));
    EXPECT_TRUE(near(pixel({540 + 51, 960}), 0, 0, 0));
    EXPECT_TRUE(near(pixel({540, 960 - 27}), 0, 0, 0));
    // Colour tints it.
    sprite->setColor(Color{1, 1, 1, 0.5f});
    frame();
    auto p = pixel({540, 960});
    // Half-clear red over black: 255 x 0.5 is about 128.
    EXPECT_NEAR(p.r, 128, 3);
}

TEST_F(TextureCacheTest, SvgIsRasterisedAtTheDrawnSizeAndOnlyRedoneForBigChanges) {
    TextureCache& cache = render_->textures();
    engine::Texture* small = cache.get("sprites/bar.svg", 100, 50);
    ASSERT_FALSE(small->isPlaceholder());
    EXPECT_GE(small->width(), 100);
    EXPECT_LT(small->width(), 100 * 1.3);
    // Later checks compare with this count, so they see only the rasters made from here on.
    const int rasters = cache.rasterCount();
    EXPECT_EQ(cache.get("sprites/bar.svg", 103, 51), small);  // a little bigger: same texture
    EXPECT_EQ(cache.rasterCount(), rasters);
    engine::Texture* big = cache.get("sprites/bar.svg", 400, 200);
    EXPECT_NE(big, small);
    EXPECT_GE(big->width(), 400);
    EXPECT_EQ(cache.rasterCount(), rasters + 1);
    // Buckets grow geometrically and always cover the size asked for.
    for (float px : {1.0f, 7.0f, 64.0f, 100.0f, 1000.0f, 1920.0f})
        EXPECT_GE(TextureCache::bucketPixels(TextureCache::sizeBucket(px)), px) << px;
    EXPECT_EQ(TextureCache::sizeBucket(100), TextureCache::sizeBucket(102));

    // Drawn through a sprite: the halves keep their colours, sharp at 4 x 2 units.
    auto* o = objectAt("Bar", {0, 0});
    auto* sprite = o->addComponent<engine::SpriteRenderer>("sprites/bar.svg");
    sprite->size = {4, 2};
    frame();
    EXPECT_TRUE(near(pixelAtWorld({-1, 0}), 0, 255, 0));
    EXPECT_TRUE(near(pixelAtWorld({1, 0}), 0, 0, 255));
    // 4 units at 96 pixels each is 384, so a narrower raster would have been stretched.
    EXPECT_GE(sprite->lastTexture()->width(), 384);
    // Flipped, the halves swap.
    sprite->flipX = true;
    frame();
    EXPECT_TRUE(near(pixelAtWorld({-1, 0}), 0, 0, 255));
    // A negative scale mirrors too, and cancels the flip.
    o->transform().setLocalScale({-1, 1});
    frame();
    EXPECT_TRUE(near(pixelAtWorld({-1, 0}), 0, 255, 0));
}

TEST_F(TextureCacheTest, SvgSizesLeftUnusedAreDroppedAndMadeAgainOnDemand) {
    TextureCache& cache = render_->textures();
    cache.get("sprites/bar.svg", 100, 50);
    cache.get("sprites/red.png");
    const std::size_t both = cache.textureCount();
    // Only the big size is drawn for a long while.
    for (int i = 0; i < 700; ++i) {
        // The loop outlasts the 600 given to endFrame. No frame is drawn here: time passes for the
        // cache only through these calls.
        cache.get("sprites/bar.svg", 400, 200);
        cache.endFrame(600);
    }
    EXPECT_EQ(cache.textureCount(), both);  // the small raster went, the big one came; the PNG stays
    // The size in steady use is still held and costs no raster, while the dropped one below costs
    // exactly one.
    const int rasters = cache.rasterCount();
    cache.get("sprites/bar.svg", 400, 200);
    EXPECT_EQ(cache.rasterCount(), rasters);
    engine::Texture* again = cache.get("sprites/bar.svg", 100, 50);
    EXPECT_EQ(cache.rasterCount(), rasters + 1);
    EXPECT_FALSE(again->isPlaceholder());
    EXPECT_EQ(cache.get("sprites/red.png")->width(), 96);
}

}  // namespace

TEST_F(TextureCacheTest, TextureOffsetScrollsThePictureAndWrapsRound) {
    // bar.svg: green left half, blue right half; drawn 4 x 2 units, 384 pixels wide at the centre.
    struct Case {
        float offset;
        const char* quarters;  // colour of each quarter from the left: g(reen) or b(lue)
    };
    // The offset is a fraction of the picture's width, added to where each quarter reads. With
    // 0.25 the quarter centres read 0.375, 0.625, 0.875 and 1.125, which wraps to 0.125: green,
    // blue, blue, green. 1.25 and -0.75 differ from it by whole pictures and look the same.
    const Case cases[] = {{0, "ggbb"}, {0.5f, "bbgg"}, {0.25f, "gbbg"}, {1.25f, "gbbg"}, {-0.75f, "gbbg"}};
    auto* o = objectAt("Bar", {0, 0});
    auto* sprite = o->addComponent<engine::SpriteRenderer>("sprites/bar.svg");
    sprite->size = {4, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        sprite->textureOffset = {c.offset, 0};
        frame();
        for (int q = 0; q < 4; ++q) {
            // The picture starts at x 348 and a quarter is 96 wide, so the samples fall on the
            // quarter centres 396, 492, 588 and 684.
            const auto p = pixel({540 - 144 + 96.0f * float(q), 960});
            if (c.quarters[q] == 'g')
                EXPECT_TRUE(near(p, 0, 255, 0)) << "quarter " << q;
            else
                EXPECT_TRUE(near(p, 0, 0, 255)) << "quarter " << q;
        }
    }
    // Turned half round, the same offset reads from the other side.
    o->transform().setRotation(180);
    // The offset must move along the sprite's own axis. If it moved along the screen, the turned
    // picture would read blue, green, green, blue, and the outer samples would fail.
    sprite->textureOffset = {0.25f, 0};
    frame();
    EXPECT_TRUE(near(pixel({540 + 144, 960}), 0, 255, 0));
    EXPECT_TRUE(near(pixel({540 + 48, 960}), 0, 0, 255));
    EXPECT_TRUE(near(pixel({540 - 144, 960}), 0, 255, 0));
}
