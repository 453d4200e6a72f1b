#include "engine/physics/EdgeCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void EdgeCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    geometryChanged();
}

bool EdgeCollider::makeShapes(const Affine2& toBody, float, std::vector<std::unique_ptr<b2Shape>>& out,
                              std::string& error) const {
    std::vector<b2Vec2> line;
    for (Vec2 local : points_) {
        Vec2 p = toBody.apply(local);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            error = "a point is not a finite number";
            return false;
        }
        // Box2D refuses points closer than its slop.
        if (!line.empty() &&
            b2DistanceSquared(line.back(), b2Vec2(p.x, p.y)) <= 4 * b2_linearSlop * b2_linearSlop)
            continue;
        line.emplace_back(p.x, p.y);
    }
    if (line.size() < 2) {
        error = "an edge needs at least 2 points apart";
        return false;
    }
    // A Box2D chain collides from one side only, but smoothly across its joints (loose edges catch
    // rolling bodies on every joint). The same chain both ways round gives a smooth two-sided line.
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t n = line.size();
        const b2Vec2 before = line[0] + (line[0] - line[1]);
        const b2Vec2 after = line[n - 1] + (line[n - 1] - line[n - 2]);
        auto chain = std::make_unique<b2ChainShape>();
        chain->CreateChain(line.data(), int32(n), before, after);
        out.push_back(std::move(chain));
        std::reverse(line.begin(), line.end());
    }
    return true;
}

}  // namespace engine
