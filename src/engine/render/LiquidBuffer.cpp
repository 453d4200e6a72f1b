#include "engine/render/LiquidBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void LiquidBuffer::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    a_.assign(std::size_t(width) * height, 0.0f);
    b_.assign(std::size_t(width) * height, 0.0f);
    region_ = lastRegion_ = {};
    discs_ = 0;
}

void LiquidBuffer::clearRegion(const Region& r) {
    for (int y = r.y0; y < r.y1; ++y) {
        std::size_t row = std::size_t(y) * width_;
        std::fill(a_.begin() + row + r.x0, a_.begin() + row + r.x1, 0.0f);
        std::fill(b_.begin() + row + r.x0, b_.begin() + row + r.x1, 0.0f);
    }
}

void LiquidBuffer::begin() {
    clearRegion(lastRegion_);
    region_ = lastRegion_ = {};
    discs_ = 0;
}

void LiquidBuffer::addDisc(Vec2 c, float radius) {
    if (radius <= 0 || width_ == 0) return;
    // Texel (x, y) has its centre at (x + 0.5, y + 0.5).
    int x0 = std::max(0, int(std::floor(c.x - radius - 1))),
        x1 = std::min(width_, int(std::ceil(c.x + radius + 1)));
    int y0 = std::max(0, int(std::floor(c.y - radius - 1))),
        y1 = std::min(height_, int(std::ceil(c.y + radius + 1)));
    if (x0 >= x1 || y0 >= y1) return;
    const float edge = radius + 0.5f;
    for (int y = y0; y < y1; ++y) {
        float dy = y + 0.5f - c.y;
        float* row = a_.data() + std::size_t(y) * width_;
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - c.x;
            float d2 = dx * dx + dy * dy;
            if (d2 >= edge * edge) continue;
            // One texel of anti-aliased rim.
            float cover = std::min(1.0f, edge - std::sqrt(d2));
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

void LiquidBuffer::blurPass(const std::vector<float>& in, std::vector<float>& out, float offset,
                            bool horizontal) {
    // The four diagonal taps at +-offset, each read between texels, factor into this 1D kernel per
    // axis: half of each side's two-texel linear read.
    const int k = int(std::floor(offset));
    const float f = offset - float(k);
    const float wNear = 0.5f * (1 - f), wFar = 0.5f * f;
    const Region r = region_;
    if (horizontal) {
        for (int y = r.y0; y < r.y1; ++y) {
            const float* src = in.data() + std::size_t(y) * width_;
            float* dst = out.data() + std::size_t(y) * width_;
            auto at = [&](int x) { return (x < 0 || x >= width_) ? 0.0f : src[x]; };
            for (int x = r.x0; x < r.x1; ++x)
                dst[x] = wNear * (at(x - k) + at(x + k)) + wFar * (at(x - k - 1) + at(x + k + 1));
        }
    } else {
        auto at = [&](int x, int y) {
            return (y < 0 || y >= height_) ? 0.0f : in[std::size_t(y) * width_ + x];
        };
        for (int y = r.y0; y < r.y1; ++y) {
            float* dst = out.data() + std::size_t(y) * width_;
            for (int x = r.x0; x < r.x1; ++x)
                dst[x] = wNear * (at(x, y - k) + at(x, y + k)) + wFar * (at(x, y - k - 1) + at(x, y + k + 1));
        }
    }
}

void LiquidBuffer::blur(int iterations, float spread) {
    if (region_.empty() || iterations <= 0) return;
    // Grow the working rectangle by everything the passes can reach, so nothing is cut off.
    int reach = 0;
    for (int i = 0; i < iterations; ++i) reach += int(std::floor(0.5f + i * std::max(0.0f, spread))) + 1;
    region_ = {std::max(0, region_.x0 - reach), std::max(0, region_.y0 - reach),
               std::min(width_, region_.x1 + reach), std::min(height_, region_.y1 + reach)};
    lastRegion_ = region_;
    for (int i = 0; i < iterations; ++i) {
        float offset = 0.5f + i * std::max(0.0f, spread);
        blurPass(a_, b_, offset, true);
        blurPass(b_, a_, offset, false);
    }
}

float LiquidBuffer::density(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return a_[std::size_t(y) * width_ + x];
}

float LiquidBuffer::coverage(float d, float threshold, float softness) {
    if (softness <= 1e-5f) return d >= threshold ? 1.0f : 0.0f;
    float t = (d - (threshold - softness)) / (2 * softness);
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void LiquidBuffer::writeRgba(std::uint8_t* pixels, int pitch, Color tint, float threshold,
                             float softness) const {
    const Region r = region_;
    const std::uint8_t cr = tint.r8(), cg = tint.g8(), cb = tint.b8();
    const float alpha = std::clamp(tint.a, 0.0f, 1.0f) * 255.0f;
    for (int y = r.y0; y < r.y1; ++y) {
        const float* src = a_.data() + std::size_t(y) * width_;
        std::uint8_t* dst = pixels + std::size_t(y - r.y0) * pitch;
        for (int x = r.x0; x < r.x1; ++x, dst += 4) {
            dst[0] = cr;
            dst[1] = cg;
            dst[2] = cb;
            dst[3] = std::uint8_t(coverage(src[x], threshold, softness) * alpha + 0.5f);
        }
    }
}

}  // namespace engine
