#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Splits a simple polygon (no crossing edges, either winding) into convex pieces of at most
// maxVertices corners each, counter-clockwise: ear clipping, then merging neighbours back while
// they stay convex. Repeated and in-line corners are dropped first.
class ConvexDecomposition {
  public:
    static bool split(const std::vector<Vec2>& polygon, int maxVertices,
                      std::vector<std::vector<Vec2>>& pieces, std::string& error);

    static float signedArea(const std::vector<Vec2>& polygon);
    static bool isConvex(const std::vector<Vec2>& polygon);
    // Drops repeated corners, a closing copy of the first and corners on a straight line.
    static std::vector<Vec2> clean(const std::vector<Vec2>& polygon);
    // Any two edges that are not neighbours touch or cross.
    static bool selfIntersects(const std::vector<Vec2>& polygon);
};

}  // namespace engine
