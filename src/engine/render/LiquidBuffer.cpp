/*
 * Builds a liquid's shape on the CPU: capsules are summed into a density grid, blurred so that
 * near shapes run together, then cut at a threshold into RGBA pixels. A frame runs begin(), the
 * add calls, blur(), then one of the writers; the scaled writer takes its output rectangle from
 * upsampled(). The result is in a_ after each step, with b_ as scratch for the blur. region_ is
 * the half-open rectangle that bounds this frame's density, and the blur and the writers work only
 * inside it.
 */
#include "engine/render/LiquidBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// An unchanged size keeps the contents; a new one zeroes both grids and forgets the region, whose
// bounds could lie outside the new grid.
void LiquidBuffer::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    a_.assign(std::size_t(width) * std::size_t(height), 0.0f);
    b_.assign(std::size_t(width) * std::size_t(height), 0.0f);
    region_ = lastRegion_ = {};
    discs_ = 0;
}

void LiquidBuffer::clearRegion(const Region& r) {
    for (int y = r.y0; y < r.y1; ++y) {
        const std::ptrdiff_t row = std::ptrdiff_t(y) * width_;
        std::fill(a_.begin() + row + r.x0, a_.begin() + row + r.x1, 0.0f);
        std::fill(b_.begin() + row + r.x0, b_.begin() + row + r.x1, 0.0f);
    }
}

// Clears only what the last frame touched, not the whole grid. This relies on lastRegion_ covering
// every texel written since, so whatever widens region_ must update it too.
void LiquidBuffer::begin() {
    clearRegion(lastRegion_);
    region_ = lastRegion_ = {};
    discs_ = 0;
}

// A capsule of no length: len2 is 0, so t stays 0 and the distance is taken to c.
void LiquidBuffer::addDisc(Vec2 c, float radius) {
    addCapsule(c, c, radius);
}

void LiquidBuffer::addCapsule(Vec2 a, Vec2 b, float radius) {
    if (radius <= 0 || width_ == 0) return;
    // Texel (x, y) has its centre at (x + 0.5, y + 0.5).
    int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - radius - 1))),
        x1 = std::min(width_, int(std::ceil(std::max(a.x, b.x) + radius + 1)));
    int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - radius - 1))),
        y1 = std::min(height_, int(std::ceil(std::max(a.y, b.y) + radius + 1)));
    // A shape wholly off the grid changes neither the region nor the count.
    if (x0 >= x1 || y0 >= y1) return;
    // Cover falls from 1 to 0 across the rim, centred on the radius: for radius 3 it is 1 at
    // distance 2.5, 0.5 at 3 and 0 at 3.5.
    const float edge = radius + 0.5f;
    const Vec2 ab{b.x - a.x, b.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    for (int y = y0; y < y1; ++y) {
        const float py = float(y) + 0.5f;
        float* row = a_.data() + std::size_t(y) * std::size_t(width_);
        for (int x = x0; x < x1; ++x) {
            const float px = float(x) + 0.5f;
            // Distance to the nearest point of the segment.
            float t = len2 > 0 ? ((px - a.x) * ab.x + (py - a.y) * ab.y) / len2 : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            const float dx = px - (a.x + ab.x * t), dy = py - (a.y + ab.y * t);
            const float d2 = dx * dx + dy * dy;
            if (d2 >= edge * edge) continue;
            // One texel of anti-aliased rim.
            const float cover = std::min(1.0f, edge - std::sqrt(d2));
            // Overlaps add up but stop at 1, so two rims of 0.5 close into solid liquid.
            row[x] = std::min(1.0f, row[x] + cover);
        }
    }
    if (region_.empty()) {
        region_ = {x0, y0, x1, y1};
    } else {
        region_ = {std::min(region_.x0, x0), std::min(region_.y0, y0), std::max(region_.x1, x1),
                   std::max(region_.y1, y1)};
    }
    lastRegion_ = region_;
    ++discs_;
}

// The two grids must differ, since each texel reads neighbours that an in-place pass would already
// have overwritten. Reads beyond the grid count as 0, so liquid at its border thins out.
void LiquidBuffer::blurPass(const std::vector<float>& in, std::vector<float>& out, float offset,
                            bool horizontal) {
    // The four diagonal taps at +-offset, each read between texels, factor into this 1D kernel per
    // axis: half of each side's two-texel linear read.
    const int k = int(std::floor(offset));
    // Offset 1.5 gives k = 1 and f = 0.5, so the texels 1 and 2 away on each side weigh 0.25 each.
    // Offset 0.5 gives k = 0, where both near reads hit the texel itself: 0.25, 0.5, 0.25. The
    // weights sum to 1 either way.
    const float f = offset - float(k);
    const float wNear = 0.5f * (1 - f), wFar = 0.5f * f;
    const Region r = region_;
    if (horizontal) {
        for (int y = r.y0; y < r.y1; ++y) {
            const float* src = in.data() + std::size_t(y) * std::size_t(width_);
            float* dst = out.data() + std::size_t(y) * std::size_t(width_);
            auto at = [&](int x) { return (x < 0 || x >= width_) ? 0.0f : src[x]; };
            for (int x = r.x0; x < r.x1; ++x)
                dst[x] = wNear * (at(x - k) + at(x + k)) + wFar * (at(x - k - 1) + at(x + k + 1));
        }
    } else {
        // Only y needs a bounds check, as x stays within the region's columns.
        auto at = [&](int x, int y) {
            return (y < 0 || y >= height_) ? 0.0f : in[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
        };
        for (int y = r.y0; y < r.y1; ++y) {
            float* dst = out.data() + std::size_t(y) * std::size_t(width_);
            for (int x = r.x0; x < r.x1; ++x)
                dst[x] = wNear * (at(x, y - k) + at(x, y + k)) + wFar * (at(x, y - k - 1) + at(x, y + k + 1));
        }
    }
}

void LiquidBuffer::blur(int iterations, float spread) {
    if (region_.empty() || iterations <= 0) return;
    // Grow the working rectangle by everything the passes can reach, so nothing is cut off.
    int reach = 0;
    // A pass reads k + 1 texels away: three iterations at spread 1 have offsets 0.5, 1.5 and 2.5,
    // so they reach 1 + 2 + 3 = 6.
    for (int i = 0; i < iterations; ++i)
        reach += int(std::floor(0.5f + float(i) * std::max(0.0f, spread))) + 1;
    region_ = {std::max(0, region_.x0 - reach), std::max(0, region_.y0 - reach),
               std::min(width_, region_.x1 + reach), std::min(height_, region_.y1 + reach)};
    // The passes fill the grown rectangle, so the next begin() has to clear all of it.
    lastRegion_ = region_;
    // Each iteration goes across into b_ and back down into a_, so the result ends in a_ for any
    // count.
    for (int i = 0; i < iterations; ++i) {
        float offset = 0.5f + float(i) * std::max(0.0f, spread);
        blurPass(a_, b_, offset, true);
        blurPass(b_, a_, offset, false);
    }
}

float LiquidBuffer::density(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return a_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

// A smoothstep centred on the threshold: with threshold 0.5 and softness 0.1, density 0.4 gives 0,
// 0.45 about 0.16, 0.5 gives 0.5 and 0.6 gives 1.
float LiquidBuffer::coverage(float d, float threshold, float softness) {
    // A hard step, which also avoids dividing by a softness of zero.
    if (softness <= 1e-5f) return d >= threshold ? 1.0f : 0.0f;
    float t = (d - (threshold - softness)) / (2 * softness);
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Decides from the coordinates alone, by hashing the cell they fall in, so a bubble keeps its
// place from frame to frame with nothing stored.
bool LiquidBuffer::inBubble(int x, int y, float cell) {
    if (!(cell > 0)) return false;
    const int cx = int(std::floor(float(x) / cell)), cy = int(std::floor(float(y) / cell));
    std::uint32_t h = std::uint32_t(cx) * 73856093u ^ std::uint32_t(cy) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // One in four values of the low two bits leaves the cell without a bubble.
    if ((h & 3u) == 0) return false;
    // Position and size use separate bits of the hash, so they vary independently.
    const float fx = float((h >> 4) & 255u) / 255.0f, fy = float((h >> 12) & 255u) / 255.0f;
    const float fr = float((h >> 20) & 255u) / 255.0f;
    // From 0.12 to 0.24 of a cell: 2.4 to 4.8 for a cell of 20.
    const float radius = cell * (0.12f + 0.12f * fr);
    // The centre stays a radius inside its cell, so a bubble is never cut by the cell's edge.
    const float px = cell * (float(cx) + 0.36f + 0.28f * fx), py = cell * (float(cy) + 0.36f + 0.28f * fy);
    const float dx = float(x) + 0.5f - px, dy = float(y) + 0.5f - py;
    return dx * dx + dy * dy < radius * radius;
}

// The first pixel written is the region's top-left corner, not the grid's, so the target needs
// room for the region's size only. Colour is not multiplied by alpha.
void LiquidBuffer::writeRgba(std::uint8_t* pixels, int pitch, Color tint, float threshold, float softness,
                             const LiquidBubbles& bubbles) const {
    const Region r = region_;
    const std::uint8_t cr = tint.r8(), cg = tint.g8(), cb = tint.b8();
    const float alpha = std::clamp(tint.a, 0.0f, 1.0f) * 255.0f;
    for (int y = r.y0; y < r.y1; ++y) {
        const float* src = a_.data() + std::size_t(y) * std::size_t(width_);
        std::uint8_t* dst = pixels + std::size_t(y - r.y0) * std::size_t(pitch);
        for (int x = r.x0; x < r.x1; ++x, dst += 4) {
            const float cover = coverage(src[x], threshold, softness);
            // Bubbles appear only in nearly full cover, which keeps them off the soft rim. The
            // cell is measured in texels here, but in output pixels in writeRgbaScaled().
            const bool bubble = cover > 0.95f && inBubble(x, y, bubbles.cell);
            dst[0] = bubble ? bubbles.color.r8() : cr;
            dst[1] = bubble ? bubbles.color.g8() : cg;
            dst[2] = bubble ? bubbles.color.b8() : cb;
            dst[3] = std::uint8_t(cover * alpha + 0.5f);
        }
    }
}

LiquidBuffer::OutRect LiquidBuffer::upsampled(float scale, int outWidth, int outHeight) const {
    const Region r = region_;
    if (r.empty() || !(scale > 0)) return {};
    // Rounds outward so that partly covered pixels are kept: texels 3 to 7 at scale 1.5 give
    // pixels 4 to 11.
    OutRect o{std::max(0, int(std::floor(float(r.x0) * scale))),
              std::max(0, int(std::floor(float(r.y0) * scale))),
              std::min(outWidth, int(std::ceil(float(r.x1) * scale))),
              std::min(outHeight, int(std::ceil(float(r.y1) * scale)))};
    if (o.x1 <= o.x0 || o.y1 <= o.y0) return {};
    return o;
}

void LiquidBuffer::writeRgbaScaled(std::uint8_t* pixels, int pitch, const OutRect& out, float scale,
                                   Color tint, float threshold, float softness, int tile,
                                   std::vector<std::uint8_t>& tilesUsed, const LiquidBubbles& bubbles) {
    const Region r = region_;
    const int w = out.x1 - out.x0, h = out.y1 - out.y0;
    tile = std::max(1, tile);
    const int tilesX = (w + tile - 1) / tile, tilesY = (h + tile - 1) / tile;
    // Reset before the early return, so an empty frame reports no used tiles; the pixels are then
    // left untouched.
    tilesUsed.assign(std::size_t(std::max(0, tilesX * tilesY)), 0);
    if (r.empty() || w <= 0 || h <= 0 || !(scale > 0)) return;
    const int rw = r.x1 - r.x0, rh = r.y1 - r.y0;
    const float alpha = std::clamp(tint.a, 0.0f, 1.0f) * 255.0f;
    // The threshold is applied once per texel, and the output interpolates the resulting opacities
    // (0 to 255), not the densities.
    opacity_.resize(std::size_t(rw) * std::size_t(rh));
    for (int y = 0; y < rh; ++y) {
        const float* src = a_.data() + std::size_t(y + r.y0) * std::size_t(width_) + std::size_t(r.x0);
        float* dst = opacity_.data() + std::size_t(y) * std::size_t(rw);
        for (int x = 0; x < rw; ++x) dst[x] = coverage(src[x], threshold, softness) * alpha;
    }
    // Output pixel centre ox + 0.5 falls at texel coordinate (ox + 0.5) / scale - 0.5.
    auto texel = [&](int o, int first, int count, int& i0, float& f) {
        // At scale 2 with first = 0, pixel 3 lands at 3.5 / 2 - 0.5 = 1.25: texel 1, with weight
        // 0.25 for the next. Positions past either end hold the edge texel.
        const float u = (float(o) + 0.5f) / scale - 0.5f - float(first);
        if (u <= 0) {
            i0 = 0, f = 0;
        } else if (u >= float(count - 1)) {
            i0 = count - 1, f = 0;
        } else {
            i0 = int(u), f = u - float(i0);
        }
    };
    // The horizontal mapping is the same in every row, so it is worked out once.
    column_.resize(std::size_t(w));
    columnWeight_.resize(std::size_t(w));
    for (int x = 0; x < w; ++x)
        texel(out.x0 + x, r.x0, rw, column_[std::size_t(x)], columnWeight_[std::size_t(x)]);
    // The extra entry lets the last column read i + 1 without a test.
    row_.resize(std::size_t(rw) + 1);
    const std::uint32_t rgb =
        std::uint32_t(tint.r8()) | std::uint32_t(tint.g8()) << 8 | std::uint32_t(tint.b8()) << 16;
    const std::uint32_t bubbleRgb = std::uint32_t(bubbles.color.r8()) |
                                    std::uint32_t(bubbles.color.g8()) << 8 |
                                    std::uint32_t(bubbles.color.b8()) << 16;
    const bool withBubbles = bubbles.cell > 0;
    const float bubbleAlpha = 0.95f * alpha;
    for (int y = 0; y < h; ++y) {
        int j0;
        float fy;
        texel(out.y0 + y, r.y0, rh, j0, fy);
        const int j1 = std::min(j0 + 1, rh - 1);
        const float* above = opacity_.data() + std::size_t(j0) * std::size_t(rw);
        const float* below = opacity_.data() + std::size_t(j1) * std::size_t(rw);
        bool any = false;
        for (int x = 0; x < rw; ++x) {
            // Blends the two texel rows once per output row, leaving one horizontal blend per
            // pixel.
            row_[std::size_t(x)] = above[x] + (below[x] - above[x]) * fy;
            any = any || row_[std::size_t(x)] > 0;
        }
        row_[std::size_t(rw)] = row_[std::size_t(rw) - 1];  // held at the edge
        auto* dst = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * std::size_t(pitch));
        // Rows without liquid still have to be zeroed, or the target would keep its old pixels
        // there.
        if (!any) {
            std::memset(dst, 0, std::size_t(w) * 4);
            continue;
        }
        std::uint8_t* used = tilesUsed.data() + std::size_t(y / tile) * std::size_t(tilesX);
        for (int x = 0; x < w; ++x) {
            const int i = column_[std::size_t(x)];
            const float a0 = row_[std::size_t(i)], a1 = row_[std::size_t(i) + 1];
            const float a = a0 + (a1 - a0) * columnWeight_[std::size_t(x)];
            const std::uint32_t a8 = std::uint32_t(a + 0.5f);
            // Packed ABGR8888, the texture's format.
            const bool bubble =
                withBubbles && a > bubbleAlpha && inBubble(out.x0 + x, out.y0 + y, bubbles.cell);
            // Opacity that rounds to 0 writes a fully zero pixel and leaves its tile unmarked, so
            // an unmarked tile holds only zeros.
            dst[x] = a8 ? (bubble ? bubbleRgb : rgb) | a8 << 24 : 0;
            if (a8) used[x / tile] = 1;
        }
    }
}

}  // namespace engine
