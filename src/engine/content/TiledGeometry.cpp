#include "engine/content/TiledGeometry.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/physics/ConvexDecomposition.h"

namespace engine::tiled {

namespace {
// Below this many square world units a polygon is a line, not a wall (a pixel is 1/96 unit).
constexpr float kMinArea = 1e-6f;
}  // namespace

std::optional<std::string> polygonProblem(const std::vector<Vec2>& corners) {
    const std::vector<Vec2> kept = ConvexDecomposition::clean(corners);
    if (kept.size() < 3)
        return "a polygon needs 3 corners apart and off one line, this one has " +
               std::to_string(kept.size());
    // Crossing first: a symmetric bow tie's two halves cancel to no area.
    if (ConvexDecomposition::selfIntersects(kept)) return "the polygon's edges cross each other";
    if (std::fabs(ConvexDecomposition::signedArea(kept)) < kMinArea) return "the polygon has no area";
    return std::nullopt;
}

std::optional<std::string> floatProblem(double value) {
    if (std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max()))
        return std::nullopt;
    std::ostringstream text;
    text << "the number " << value << " is beyond what a float holds";
    return text.str();
}

}  // namespace engine::tiled
