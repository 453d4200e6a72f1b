#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine::tiled {

// Why a polygon drawn in a map cannot be a shape: too few corners apart, no area, or edges that
// cross. Nothing when it is a simple polygon. A collider would otherwise leave it out unseen.
std::optional<std::string> polygonProblem(const std::vector<Vec2>& corners);

// A map number as a float, or why not: beyond what a float holds turns into infinity.
std::optional<std::string> floatProblem(double value);

}  // namespace engine::tiled
