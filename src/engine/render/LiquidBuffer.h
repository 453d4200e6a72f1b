#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// Bubbles drawn inside a liquid's fill (not on its soft rim), in their own colour; none when
// cell <= 0.
struct LiquidBubbles {
    float cell = 0;  // pixels of the written picture
    Color color;
};

// The CPU side of the liquid look, at a fraction of the canvas resolution: drops are rasterised
// as soft discs into a density buffer, blurred so neighbours run together, and the density is
// thresholded into a tinted, anti-aliased fill. Work is limited to the rectangle the drops (plus
// the blur's reach) cover; buffers are allocated once per size.
class LiquidBuffer {
  public:
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Forgets the last frame's drops.
    void begin();
    // Centre and radius in buffer texels. Overlapping discs saturate at full density.
    void addDisc(Vec2 centre, float radius);
    // A disc swept from `a` to `b` (a capsule), in buffer texels; a == b is a disc.
    void addCapsule(Vec2 a, Vec2 b, float radius);
    // `iterations` passes of a four-tap cone blur; pass i reaches 0.5 + i * spread texels.
    void blur(int iterations, float spread);

    float density(int x, int y) const;
    // The fill's opacity (0..1) a density gives: a smooth step of width 2 * softness around the
    // threshold.
    static float coverage(float density, float threshold, float softness);
    // A still pattern of round bubbles in cells of `cell` pixels: whether pixel (x, y) lies in one.
    // Roughly a quarter of the cells hold none, so it reads as bubbles rather than a grid.
    static bool inBubble(int x, int y, float cell);
    // Writes RGBA bytes (tint, alpha scaled by coverage) of `region()`; `pixels` is the region's
    // top-left pixel.
    void writeRgba(std::uint8_t* pixels, int pitch, Color tint, float threshold, float softness,
                   const LiquidBubbles& bubbles = {}) const;

    // The same fill at `scale` output pixels per texel, as a renderer's linear scaling of
    // writeRgba's texels would give it (a texel's value at its centre, linear between centres,
    // held at the region's edges): RGBA bytes of the output rectangle `out`, whose top-left pixel
    // is `pixels`. `out` is upsampled(scale) or a part of it.
    struct OutRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels, x1 and y1 exclusive
    };
    OutRect upsampled(float scale, int outWidth, int outHeight) const;
    // Per `tile` x `tile` block of `out` (row by row), whether any of its pixels has opacity.
    void writeRgbaScaled(std::uint8_t* pixels, int pitch, const OutRect& out, float scale, Color tint,
                         float threshold, float softness, int tile, std::vector<std::uint8_t>& tilesUsed,
                         const LiquidBubbles& bubbles = {});
    Region region() const { return region_; }
    int discCount() const { return discs_; }

  private:
    void clearRegion(const Region& r);
    void blurPass(const std::vector<float>& in, std::vector<float>& out, float offset, bool horizontal);

    int width_ = 0, height_ = 0;
    std::vector<float> a_, b_;
    // Scratch of writeRgbaScaled: the region's opacity per texel, one interpolated row, and per
    // output column its left texel and weight.
    std::vector<float> opacity_, row_, columnWeight_;
    std::vector<int> column_;
    Region region_;      // where the drops and their blur are
    Region lastRegion_;  // what must be cleared before the next frame
    int discs_ = 0;
};

}  // namespace engine
