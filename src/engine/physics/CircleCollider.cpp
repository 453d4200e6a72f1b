/*
 * Makes a circle as a Box2D shape, refusing a radius that is not finite and above 0.
 */
#include "engine/physics/CircleCollider.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

void CircleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    geometryChanged();
}

bool CircleCollider::makeShapes(const Affine2& toBody, float radiusScale,
                                std::vector<std::unique_ptr<b2Shape>>& out, std::string& error) const {
    // A circle cannot stretch: radius 0.5 under scale (2, 3) gives 1.5, from the larger scale.
    const float r = radius_ * radiusScale;
    if (!std::isfinite(r) || r <= 0) {
        error = "the radius is not above 0";
        return false;
    }
    const Vec2 c = toBody.apply({0, 0});
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p.Set(c.x, c.y);
    shape->m_radius = r;
    out.push_back(std::move(shape));
    return true;
}

}  // namespace engine
