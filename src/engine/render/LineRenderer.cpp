/*
 * Edits a list of points and draws it as one thick line, converting each point to canvas pixels
 * through the camera of the draw call.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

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
    if (points.empty() || width <= 0 || color_.a <= 0) return;
    // Kept as a member so that its storage is reused from one draw to the next.
    canvasPoints_.clear();
    float widthScale = 1;
    if (useWorldSpace) {
        for (Vec2 p : points) canvasPoints_.push_back(d.camera.worldToCanvas(p));
    } else {
        const Affine2 m = transform().worldMatrix();
        for (Vec2 p : points) canvasPoints_.push_back(d.camera.worldToCanvas(m.apply(p)));
        Vec2 s = transform().lossyScale();
        // The line has a single width, so uneven scaling uses the geometric mean: a scale of (4,
        // 1) doubles it. The absolute value allows for mirrored objects.
        widthScale = std::sqrt(std::fabs(s.x * s.y));
    }
    const float px = width * widthScale * d.camera.pixelsPerUnit();
    // One point has no segment to draw, so it becomes a dot as wide as the line.
    if (canvasPoints_.size() == 1) {
        d.context.fillCircle(canvasPoints_[0], px * 0.5f, color_);
        return;
    }
    d.context.drawPolyline(canvasPoints_, px, color_, roundCaps);
}

}  // namespace engine
