/*
 * Makes a rectangle as a Box2D polygon and rebuilds it when the size changes.
 */
#include "engine/physics/BoxCollider.h"

#include <box2d/box2d.h>

namespace engine {

void BoxCollider::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    geometryChanged();
}

bool BoxCollider::makeShapes(const Affine2& toBody, float, std::vector<std::unique_ptr<b2Shape>>& out,
                             std::string& error) const {
    // The corner order may flip under a mirroring scale; makePolygon's hull puts it right.
    const Vec2 h = size_ * 0.5f;
    return makePolygon({toBody.apply({-h.x, -h.y}), toBody.apply({h.x, -h.y}), toBody.apply({h.x, h.y}),
                        toBody.apply({-h.x, h.y})},
                       out, error);
}

}  // namespace engine
