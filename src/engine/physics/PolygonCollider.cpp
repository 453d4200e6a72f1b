#include "engine/physics/PolygonCollider.h"

#include <box2d/box2d.h>

#include "engine/physics/ConvexDecomposition.h"

namespace engine {

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    splitError_.clear();
    if (!ConvexDecomposition::split(points_, b2_maxPolygonVertices, pieces_, splitError_)) pieces_.clear();
    geometryChanged();
}

bool PolygonCollider::makeShapes(const Affine2& toBody, float, std::vector<std::unique_ptr<b2Shape>>& out,
                                 std::string& error) const {
    if (pieces_.empty()) {
        error = splitError_;
        return false;
    }
    std::string pieceError;
    for (const auto& piece : pieces_) {
        std::vector<Vec2> mapped;
        for (Vec2 p : piece) mapped.push_back(toBody.apply(p));
        // A sliver left over from the split may be too thin on its own; the rest still collides.
        if (!makePolygon(mapped, out, pieceError)) continue;
    }
    if (out.empty()) {
        error = pieceError;
        return false;
    }
    return true;
}

}  // namespace engine
