/*
 * Turns boxes, circles and polygons given in local units into canvas-pixel outlines and fills them
 * through the render context. draw() maps points through the object's world matrix and then the
 * camera; an undecorated shape is filled at once, while an outline, highlight or corner radius
 * sends it to a helper that works in canvas pixels. canvasPoints_ carries the mapped points to the
 * circle and polygon helpers, so draw() must fill it first. scratch_ is reused for successive
 * outlines, so each must reach the context before the next is built.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

// Light comes from the top left of the screen (canvas y grows down): edges whose outward normal
// leans this way get the highlight band.
const Vec2 kLight{-0.6f, -0.8f};
// Compared with the dot product of two unit vectors, so it is a cosine: edges within about 72
// degrees of the light are lit. On an unturned box the top scores 0.8 and the left 0.6, while the
// right and bottom are negative.
constexpr float kLitEdge = 0.3f;
constexpr int kCornerSteps = 4;

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

ShapeRenderer* ShapeRenderer::box(GameObject& object, Vec2 size, Color color) {
    auto* s = object.addComponent<ShapeRenderer>();
    s->shape = Shape::Box;
    s->size = size;
    s->color_ = color;
    return s;
}

ShapeRenderer* ShapeRenderer::circle(GameObject& object, float radius, Color color) {
    auto* s = object.addComponent<ShapeRenderer>();
    s->shape = Shape::Circle;
    s->radius = radius;
    s->color_ = color;
    return s;
}

ShapeRenderer* ShapeRenderer::polygon(GameObject& object, std::vector<Vec2> points, Color color) {
    auto* s = object.addComponent<ShapeRenderer>();
    s->shape = Shape::Polygon;
    s->points = std::move(points);
    s->color_ = color;
    return s;
}

void ShapeRenderer::draw(DrawContext& d) {
    // A fully transparent fill hides the outline and highlight too.
    if (color_.a <= 0) return;
    const Affine2 m = transform().worldMatrix();
    canvasPoints_.clear();
    auto add = [&](Vec2 local) { canvasPoints_.push_back(d.camera.worldToCanvas(m.apply(local))); };
    const bool plain = !hasOutline() && !hasHighlight() && cornerRadius <= 0;
    switch (shape) {
        case Shape::Box: {
            Vec2 h = size * 0.5f;
            if (!plain) {
                // The half-axes are differences between mapped points, so they carry the rotation,
                // scale and canvas y direction without separate handling.
                const Vec2 c = d.camera.worldToCanvas(m.apply(offset));
                drawBox(d, c, d.camera.worldToCanvas(m.apply(offset + Vec2{h.x, 0})) - c,
                        d.camera.worldToCanvas(m.apply(offset + Vec2{0, h.y})) - c);
                return;
            }
            add(offset + Vec2{-h.x, -h.y});
            add(offset + Vec2{h.x, -h.y});
            add(offset + Vec2{h.x, h.y});
            add(offset + Vec2{-h.x, h.y});
            d.context.fillConvexPolygon(canvasPoints_, color_);
            return;
        }
        case Shape::Circle: {
            // Enough corners that the edge looks round at the size it is drawn.
            float px = radius * d.camera.pixelsPerUnit() *
                       std::max(std::fabs(transform().lossyScale().x), std::fabs(transform().lossyScale().y));
            // A 50 px radius gives 30 corners; below about 21 px the floor of 12 holds, and from
            // 160 px the cap of 96.
            int n = std::clamp(int(px * 0.6f), 12, 96);
            for (int i = 0; i < n; ++i) {
                float a = float(i) / float(n) * 6.2831853f;
                add(offset + Vec2{std::cos(a), std::sin(a)} * radius);
            }
            if (!plain) {
                drawCircle(d, d.camera.worldToCanvas(m.apply(offset)), px);
                return;
            }
            d.context.fillConvexPolygon(canvasPoints_, color_);
            return;
        }
        case Shape::Polygon:
            for (Vec2 p : points) add(p);
            if (!plain) {
                drawPolygon(d);
                return;
            }
            // Not the convex fill used for the other shapes, because these points may form a
            // concave outline.
            d.context.fillPolygon(canvasPoints_, color_);
            return;
    }
}

// Leaves scratch_ empty when either half-axis is practically zero, which also keeps the divisions
// below from blowing up.
void ShapeRenderer::boxPoints(Vec2 c, Vec2 ax, Vec2 ay, float round) {
    scratch_.clear();
    const float lx = ax.length(), ly = ay.length();
    if (lx <= 1e-4f || ly <= 1e-4f) return;
    const Vec2 ux = ax * (1 / lx), uy = ay * (1 / ly);
    round = std::clamp(round, 0.0f, std::min(lx, ly));
    if (round <= 0.5f) {
        scratch_.push_back(c - ax - ay);
        scratch_.push_back(c + ax - ay);
        scratch_.push_back(c + ax + ay);
        scratch_.push_back(c - ax + ay);
        return;
    }
    // Each corner an arc around a centre `round` inside both edges, in order round the box.
    const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
        const Vec2 centre = c + ux * (sx[k] * (lx - round)) + uy * (sy[k] * (ly - round));
        // Corner 0 sweeps from 180 to 270 degrees in the box's own axes and each later corner
        // starts a quarter turn on, so the four arcs join into one outline without crossing.
        const float start = 3.14159265f + float(k) * 1.5707963f;
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float a = start + 1.5707963f * float(i) / kCornerSteps;
            scratch_.push_back(centre + ux * (std::cos(a) * round) + uy * (std::sin(a) * round));
        }
    }
}

void ShapeRenderer::drawBox(DrawContext& d, Vec2 c, Vec2 ax, Vec2 ay) {
    float lx = ax.length(), ly = ay.length();
    if (lx <= 1e-4f || ly <= 1e-4f) return;
    const Vec2 ux = ax * (1 / lx), uy = ay * (1 / ly);
    float round = std::min(cornerRadius, std::min(lx, ly));
    if (hasOutline()) {
        // Capped at the shorter half-axis, so the inner box computed below never gets a negative
        // size.
        const float w = std::min(outlineWidth, std::min(lx, ly));
        if (round <= 0.5f) {
            // Four edge strips rather than the whole box under the fill: each pixel drawn once, and
            // an unturned strip is a plain rectangle fill.
            auto strip = [&](Vec2 centre, Vec2 hx, Vec2 hy) {
                boxPoints(centre, hx, hy, 0);
                d.context.fillConvexPolygon(scratch_, outlineColor);
            };
            strip(c + uy * (ly - w * 0.5f), ax, uy * (w * 0.5f));
            strip(c - uy * (ly - w * 0.5f), ax, uy * (w * 0.5f));
            // The side strips fit between the first two, so nothing overlaps. With half-axes 50 by
            // 20 and a width of 4, the first pair covers 16 to 20 from the centre and the sides
            // reach only 16. At ly == w the first pair already fills the box.
            if (ly > w) {
                strip(c + ux * (lx - w * 0.5f), ux * (w * 0.5f), uy * (ly - w));
                strip(c - ux * (lx - w * 0.5f), ux * (w * 0.5f), uy * (ly - w));
            }
        } else {
            boxPoints(c, ax, ay, round);
            d.context.fillConvexPolygon(scratch_, outlineColor);
        }
        lx -= w;
        ly -= w;
        // Shrinking the radius by the same width keeps the inner arcs on the outer arcs' centres,
        // so the outline stays equally thick round a corner.
        round = std::max(round - w, 0.0f);
        if (lx <= 0.5f || ly <= 0.5f) return;
    }
    boxPoints(c, ux * lx, uy * ly, round);
    d.context.fillConvexPolygon(scratch_, color_);
    if (!hasHighlight()) return;
    // A band just inside each lit edge, stopping short of the corners.
    const Vec2 normals[4] = {ux, ux * -1.0f, uy, uy * -1.0f};
    const float depth[4] = {lx, lx, ly, ly}, across[4] = {ly, ly, lx, lx};
    for (int k = 0; k < 4; ++k) {
        if (dot(normals[k], kLight) <= kLitEdge) continue;
        const Vec2 e = normals[k], f{-e.y, e.x};
        // The caps keep the band in the outer part of a thin box. For depth 16, across 46, width 4
        // and square corners: hw is 4, gap 1.4 and half 43.6, so the band lies 10.6 to 14.6 from
        // the centre.
        const float hw = std::min(highlightWidth, depth[k] * 0.5f);
        const float gap = std::min(hw * 0.35f, depth[k] * 0.1f);
        const float half = across[k] - std::max(round, hw * 0.6f);
        if (hw <= 0.5f || half <= 0.5f) continue;
        scratch_.clear();
        scratch_.push_back(c + e * (depth[k] - gap) + f * half);
        scratch_.push_back(c + e * (depth[k] - gap) - f * half);
        scratch_.push_back(c + e * (depth[k] - gap - hw) - f * half);
        scratch_.push_back(c + e * (depth[k] - gap - hw) + f * half);
        d.context.fillConvexPolygon(scratch_, highlightColor);
    }
}

void ShapeRenderer::drawCircle(DrawContext& d, Vec2 c, float px) {
    float inner = 1;
    if (hasOutline()) {
        d.context.fillConvexPolygon(canvasPoints_, outlineColor);
        // Shrinks the points toward the centre: radius 40 with a width of 4 gives 0.9. Zero, from
        // a wide outline or a zero radius, skips both fill and gloss.
        inner = px > 0 ? std::max(px - outlineWidth, 0.0f) / px : 0;
    }
    if (inner > 0) {
        scratch_.resize(canvasPoints_.size());
        for (size_t i = 0; i < canvasPoints_.size(); ++i) scratch_[i] = c + (canvasPoints_[i] - c) * inner;
        d.context.fillConvexPolygon(scratch_, color_);
    }
    // A gloss spot toward the light.
    if (hasHighlight() && inner > 0) {
        const float r = px * inner;
        d.context.fillCircle(c + kLight * (r * 0.45f), std::min(highlightWidth, r * 0.3f), highlightColor);
    }
}

void ShapeRenderer::drawPolygon(DrawContext& d) {
    const size_t n = canvasPoints_.size();
    if (n < 3) return;
    d.context.fillPolygon(canvasPoints_, color_);
    const float w = hasOutline() ? outlineWidth : 0;
    if (hasHighlight()) {
        float area = 0;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = canvasPoints_[i], b = canvasPoints_[(i + 1) % n];
            area += a.x * b.y - b.x * a.y;
        }
        // The sum is twice the signed area, and its sign shows which way the points wind. Flipping
        // the normal by it makes it point outward for either order.
        const float sign = area >= 0 ? 1.0f : -1.0f;
        const float hw = highlightWidth;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = canvasPoints_[i], b = canvasPoints_[(i + 1) % n];
            const Vec2 e = b - a;
            const float len = e.length();
            const float trim = w + hw;
            // Drops edges too short to hold a band after trimming both ends: widths 2 and 4 trim 6
            // px each, so 12 px or less is skipped. It also catches repeated points before the
            // division by len.
            if (len <= 2 * trim) continue;
            const Vec2 t = e * (1 / len), out = Vec2{t.y, -t.x} * sign;
            if (dot(out, kLight) <= kLitEdge) continue;
            // Moves the band inward past the outline's inner half; widths 2 and 4 give 4.4 px.
            const Vec2 in = out * -(w * 0.5f + hw * 0.85f);
            d.context.drawLine(a + in + t * trim, b + in - t * trim, hw, highlightColor);
        }
    }
    // Drawn last, so it lies over both the fill and the bands.
    if (w > 0) {
        // Closed: the first point again at the end; round joints hide the corners' seams.
        scratch_.assign(canvasPoints_.begin(), canvasPoints_.end());
        scratch_.push_back(canvasPoints_.front());
        d.context.drawPolyline(scratch_, w, outlineColor, true);
    }
}

}  // namespace engine
