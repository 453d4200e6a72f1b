/*
 * Turns fill settings into loose triangles covering the filled part of the unit square. Flat fills
 * become one quad of two triangles. The radial fill is a fan about the centre whose outer points
 * lie on the square's edge, and each corner it passes is added so the outline stays square.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

void quad(std::vector<Vec2>& out, Vec2 lo, Vec2 hi) {
    out.insert(out.end(),
               {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
}

// Where a ray from the centre at `degrees` (0 = right, counter-clockwise) leaves the unit square.
Vec2 edgePoint(float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float dx = std::cos(r), dy = std::sin(r);
    // Stretches the direction until its longer component is 0.5, the way from centre to edge: at
    // 45 degrees t is about 0.707, giving (1, 1).
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

float wrap360(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

void ImageFill::build(const FillSettings& fill, std::vector<Vec2>& out) {
    out.clear();
    const float f = std::clamp(fill.amount, 0.0f, 1.0f);
    switch (fill.method) {
        case FillMethod::None:
            quad(out, {0, 0}, {1, 1});
            return;
        case FillMethod::Horizontal:
            if (f <= 0) return;
            if (fill.origin == 1)
                quad(out, {1 - f, 0}, {1, 1});
            else
                quad(out, {0, 0}, {f, 1});
            return;
        case FillMethod::Vertical:
            if (f <= 0) return;
            if (fill.origin == 1)
                quad(out, {0, 1 - f}, {1, 1});
            else
                quad(out, {0, 0}, {1, f});
            return;
        case FillMethod::Radial360:
            break;
    }
    if (f <= 0) return;
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(fill.origin, 0, 3)];
    const float dir = fill.clockwise ? -1.0f : 1.0f;  // y is up here, so clockwise is negative
    const float sweep = f * 360.0f;

    // Fan from the centre along the square's edge: the start, every corner passed, the end.
    std::array<float, 4> corners{};
    // Corners as angles turned from the start. Bottom and clockwise give 225, 135, 45, 315, hence
    // the sort.
    for (int i = 0; i < 4; ++i) corners[std::size_t(i)] = wrap360(dir * (45.0f + 90.0f * float(i) - start));
    std::sort(corners.begin(), corners.end());
    const Vec2 centre{0.5f, 0.5f};
    Vec2 last = edgePoint(start);
    for (float offset : corners) {
        // A quarter fill sweeps 90 and passes just the corner at 45. One exactly at the sweep
        // would only repeat the end point.
        if (offset >= sweep) break;
        const Vec2 p = edgePoint(start + dir * offset);
        out.insert(out.end(), {centre, last, p});
        last = p;
    }
    // A full fill closes on the start point itself, so rounding leaves no gap.
    out.insert(out.end(), {centre, last, f >= 1 ? edgePoint(start) : edgePoint(start + dir * sweep)});
}

}  // namespace engine
