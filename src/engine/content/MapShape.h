#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

// The shape a Tiled map object was drawn as, in world units, on every object a map makes.
// Components that need it (a collider's size, a track's points) read it in onCreate; the
// loader fills it before any onCreate. Registered fields can also take these values directly
// (FieldDef::fromMap).
class MapShape : public Component {
  public:
    enum class Kind { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

    Kind kind = Kind::Rectangle;
    // Width and height (rectangles, ellipses, tiles, texts); zero for points and polygons.
    Vec2 size{};
    // Polygon or polyline corners relative to the object's position, before its rotation.
    std::vector<Vec2> points;
    // The object's id in the map, and its class as written there.
    std::int64_t tiledId = 0;
    std::string className;
};

}  // namespace engine
