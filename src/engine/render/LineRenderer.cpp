/*
 * Maps a line's points to canvas pixels and paints them back to front: a full-width outline, the
 * narrower body over it, a stripe on the better-lit side, then a collar at the last point. The
 * stripe is built from the mapped points that draw() leaves in canvasPoints_, so it can only
 * follow the mapping.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace engine {

void LineRenderer::setPosition(int index, Vec2 p) {
    if (index >= 0 && index < int(points.size())) points[std::size_t(index)] = p;
}

void LineRenderer::setPositionCount(int count) {
    if (count < 0) count = 0;
    Vec2 fill = points.empty() ? Vec2{} : points.back();
    points.resize(std::size_t(count), fill);
}

void LineRenderer::draw(DrawContext& d) {
    // A transparent body colour hides the whole line, outline, stripe and rim included.
    if (points.empty() || width <= 0 || color_.a <= 0) return;
    canvasPoints_.clear();
    float widthScale = 1;
    if (useWorldSpace) {
        for (Vec2 p : points) canvasPoints_.push_back(d.camera.worldToCanvas(p));
    } else {
        const Affine2 m = transform().worldMatrix();
        for (Vec2 p : points) canvasPoints_.push_back(d.camera.worldToCanvas(m.apply(p)));
        Vec2 s = transform().lossyScale();
        // One width stands for both axis scales, so take their geometric mean: 4 by 1 gives 2.
        // Without fabs a mirrored object would take the root of a negative number.
        widthScale = std::sqrt(std::fabs(s.x * s.y));
    }
    const float px = width * widthScale * d.camera.pixelsPerUnit();
    // The steps below need two points for a direction; a lone point becomes a plain dot.
    if (canvasPoints_.size() == 1) {
        d.context.fillCircle(canvasPoints_[0], px * 0.5f, color_);
        return;
    }
    // The cap leaves the body at least a fifth of the width: at 20 pixels, an outline of 12
    // becomes 8 and the body 4.
    const float outline = outlineColor.a > 0 ? std::min(outlineWidth, px * 0.4f) : 0.0f;
    if (outline > 0) d.context.drawPolyline(canvasPoints_, px, outlineColor, roundCaps);
    const float body = px - 2 * outline;
    d.context.drawPolyline(canvasPoints_, body, color_, roundCaps);
    if (highlightColor.a > 0 && highlightWidth > 0) drawHighlight(d, body);
    if (rimColor.a > 0 && rimWidth > 0 && rimLength > 0) {
        const float scale = widthScale * d.camera.pixelsPerUnit();
        const std::size_t n = canvasPoints_.size();
        drawRim(d, canvasPoints_.back(), canvasPoints_[n - 2] - canvasPoints_.back(), scale);
    }
}

void LineRenderer::drawHighlight(DrawContext& d, float bodyPx) {
    // One side for the whole line, the one lit most, so the stripe never jumps across a bend.
    const Vec2 light{-0.7071f, -0.7071f};  // canvas y grows down: the top left
    // Segments vote by unit normal, whatever their length: one running right adds 0.71, one
    // running down subtracts it.
    float lit = 0;
    for (std::size_t i = 1; i < canvasPoints_.size(); ++i) {
        const Vec2 dir = (canvasPoints_[i] - canvasPoints_[i - 1]).normalized();
        lit += Vec2::dot(Vec2{dir.y, -dir.x}, light);
    }
    const float side = lit >= 0 ? 1.0f : -1.0f;
    // A body of 20 and a stripe of 4 give (10 - 4) * 0.6 = 3.6 pixels off centre.
    const float shift = std::max(0.0f, bodyPx * 0.5f - highlightWidth) * 0.6f;
    stripe_.clear();
    const std::size_t n = canvasPoints_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 dir =
            (canvasPoints_[std::min(i + 1, n - 1)] - canvasPoints_[i > 0 ? i - 1 : 0]).normalized();
        stripe_.push_back(canvasPoints_[i] + Vec2{dir.y, -dir.x} * (side * shift));
    }
    d.context.drawPolyline(stripe_, std::min(highlightWidth, bodyPx * 0.5f), highlightColor, roundCaps);
}

void LineRenderer::drawRim(DrawContext& d, Vec2 end, Vec2 inward, float scale) {
    // Coinciding last points give no direction to lay the collar along.
    if (inward.lengthSquared() < 1e-6f) return;
    const Vec2 along = inward.normalized() * (rimLength * scale);
    const Vec2 ends[2] = {end, end + along};
    const float px = rimWidth * scale;
    const float outline = outlineColor.a > 0 ? std::min(outlineWidth, px * 0.4f) : 0.0f;
    if (outline > 0) d.context.drawPolyline(ends, px, outlineColor, false);
    // The outline also closes the collar's two flat ends.
    const Vec2 inset = inward.normalized() * outline;
    const Vec2 inner[2] = {end + inset, end + along - inset};
    d.context.drawPolyline(outline > 0 ? std::span<const Vec2>(inner) : std::span<const Vec2>(ends),
                           px - 2 * outline, rimColor, false);
}

}  // namespace engine
