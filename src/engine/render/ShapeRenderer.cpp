#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace engine {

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
    if (color_.a <= 0) return;
    const Affine2 m = transform().worldMatrix();
    canvasPoints_.clear();
    auto add = [&](Vec2 local) { canvasPoints_.push_back(d.camera.worldToCanvas(m.apply(local))); };
    switch (shape) {
        case Shape::Box: {
            Vec2 h = size * 0.5f;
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
            int n = std::clamp(int(px * 0.6f), 12, 96);
            for (int i = 0; i < n; ++i) {
                float a = float(i) / n * 6.2831853f;
                add(offset + Vec2{std::cos(a), std::sin(a)} * radius);
            }
            d.context.fillConvexPolygon(canvasPoints_, color_);
            return;
        }
        case Shape::Polygon:
            for (Vec2 p : points) add(p);
            d.context.fillPolygon(canvasPoints_, color_);
            return;
    }
}

}  // namespace engine
