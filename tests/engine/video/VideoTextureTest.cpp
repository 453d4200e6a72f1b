/*
 * Checks how VideoPlayer hands its current picture to SDL as a texture. The fixture brings up a
 * hidden 64x64 window with a software renderer. The tests prepare a clip, call uploadTo, then draw
 * the texture and read the window back, so they judge real pixels and not just a returned pointer.
 * Player, window and renderer are shared through the fixture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "VideoTestSupport.h"
#include "engine/video/VideoPlayer.h"
#include "support/SkipOutsideCi.h"

namespace videotest {
namespace {

using engine::VideoPlayer;

// An offscreen window with the software renderer: what headless runs draw with.
class VideoTextureTest : public ::testing::Test {
  protected:
    // Each handle is stored as soon as it exists, so TearDown can undo a start that ended
    // part-way: sdlUp_ turns true only once SDL_Init has returned 0, and the two pointers stay
    // null until something is created.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Otherwise SDL backs the window surface with a GL renderer, whose driver leaks on unload.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) SKIP_OUTSIDE_CI("no SDL video: " << SDL_GetError());
        sdlUp_ = true;
        window_ = SDL_CreateWindow("video test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (!window_) SKIP_OUTSIDE_CI("no window: " << SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) SKIP_OUTSIDE_CI("no software renderer: " << SDL_GetError());
    }
    // The texture goes first because SDL_DestroyRenderer frees the renderer's textures, which
    // would leave the player holding a dangling pointer; player_ itself is destroyed after this
    // function.
    void TearDown() override {
        player_.releaseTexture();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (sdlUp_) SDL_Quit();
    }

    // Draws the texture at its own size in the top left corner and reads the window back.
    std::vector<std::uint8_t> draw(SDL_Texture* texture, int w, int h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect rect{0, 0, w, h};
        SDL_RenderCopy(renderer_, texture, nullptr, &rect);
        std::vector<std::uint8_t> pixels(64 * 64 * 4);
        // A null rectangle reads the whole window, 64 rows of 64 * 4 = 256 bytes. RGBA32 means r,
        // g, b, a in memory on any byte order, as pixelAt expects.
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 64 * 4), 0)
            << SDL_GetError();
        return pixels;
    }
    Rgba drawnAt(SDL_Texture* texture, int w, int h, int x, int y) {
        const auto pixels = draw(texture, w, h);
        return pixelAt(pixels.data(), 64 * 4, x, y);
    }

    bool sdlUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    VideoPlayer player_;
};

TEST_F(VideoTextureTest, UploadsThePictureOnlyWhenItChanged) {
    EXPECT_EQ(player_.uploadTo(renderer_), nullptr) << "nothing prepared, no texture";

    ASSERT_TRUE(player_.prepare(data("halves.mp4"))) << player_.error();
    SDL_Texture* texture = player_.uploadTo(renderer_);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(player_.texture(), texture);
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(texture, &format, &access, &w, &h), 0);
    EXPECT_EQ(format, Uint32(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    // Columns 4 and 27 lie well inside the two halves of the 32-pixel picture, away from blending
    // where the colours meet at 16.
    EXPECT_TRUE(isColour(drawnAt(texture, 32, 32, 4, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(isColour(drawnAt(texture, 32, 32, 27, 16), {0, 0, 255, 255}));

    // Paint the texture green behind the player's back: an unchanged picture must not be copied again.
    std::vector<std::uint8_t> green(32 * 32 * 4);
    // Bytes 1 and 3 of a pixel are green and alpha; the vector's zeros supply red and blue.
    for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, green.data(), 32 * 4), 0);
    EXPECT_EQ(player_.uploadTo(renderer_), texture);
    EXPECT_TRUE(isColour(drawnAt(texture, 32, 32, 4, 16), {0, 255, 0, 255}));

    // The next frame is copied into the same texture.
    ASSERT_TRUE(player_.play());
    player_.update(0.1);
    EXPECT_EQ(player_.uploadTo(renderer_), texture);
    // Red again proves a fresh copy: had the upload been skipped, the green paint would still
    // show.
    EXPECT_TRUE(isColour(drawnAt(texture, 32, 32, 4, 16), {255, 0, 0, 255}));
}

TEST_F(VideoTextureTest, FollowsAClipOfAnotherSize) {
    ASSERT_TRUE(player_.prepare(data("halves.mp4"))) << player_.error();
    ASSERT_NE(player_.uploadTo(renderer_), nullptr);

    ASSERT_TRUE(player_.prepare(data("tiny.mp4"))) << player_.error();
    SDL_Texture* texture = player_.uploadTo(renderer_);
    ASSERT_NE(texture, nullptr);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(texture, nullptr, nullptr, &w, &h), 0);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    // At 64x64 the texture covers the window, so no black border adds to the colour count.
    const auto drawn = draw(texture, 64, 64);
    EXPECT_GT(colourCount(drawn.data(), 64, 64, 64 * 4), 16u) << "the test pattern, not a blank texture";

    player_.releaseTexture();
    EXPECT_EQ(player_.texture(), nullptr);
}

}  // namespace
}  // namespace videotest
