#pragma once
#include <climits>
#include <cmath>

namespace game {

// Real to whole number the way the game's economy counts: to the nearest, a half going to the even
// neighbour (51 * 1.5 = 76.5 gives 76, 53 * 1.5 = 79.5 gives 80). Saturates at the int range; NaN is 0.
inline int roundHalfEven(double x) {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
    double below = std::floor(x);
    double fraction = x - below;
    double result = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
    return static_cast<int>(result);
}

}  // namespace game
