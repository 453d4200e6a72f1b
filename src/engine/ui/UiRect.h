#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// An axis-aligned rectangle, x/y being its minimum corner. In a rect transform's local space y is
// up (so the minimum corner is bottom-left); in canvas pixels y is down (top-left).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
