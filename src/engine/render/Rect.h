/*
 * Gives drawing code a plain rectangle value with the tests and the intersection that clipping is
 * built on.
 */
#pragma once
#include <algorithm>

#include "engine/core/Vec2.h"

namespace engine {

// Axis-aligned rectangle in canvas pixels: top-left corner and size (y down).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr bool operator==(const Rect&) const = default;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    // The right and bottom edges are outside, so a point on the border of two touching rectangles
    // belongs to one of them.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    static Rect intersect(const Rect& a, const Rect& b) {
        float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        float r = std::min(a.x + a.w, b.x + b.w), bt = std::min(a.y + a.h, b.y + b.h);
        // Rectangles that do not overlap give a zero size, never a negative one, so empty() holds
        // for the result.
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, bt - t)};
    }
};

}  // namespace engine
