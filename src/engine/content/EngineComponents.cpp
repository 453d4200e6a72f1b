#include "engine/content/EngineComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/MapShape.h"

namespace engine {

ENGINE_ENUM_NAMES(MapShape::Kind, {MapShape::Kind::Rectangle, "Rectangle"},
                  {MapShape::Kind::Ellipse, "Ellipse"}, {MapShape::Kind::Point, "Point"},
                  {MapShape::Kind::Polygon, "Polygon"}, {MapShape::Kind::Polyline, "Polyline"},
                  {MapShape::Kind::Tile, "Tile"}, {MapShape::Kind::Text, "Text"})

void registerEngineComponents(ComponentRegistry& registry) {
    // A scene object can carry a shape too, for components written to read one from a map.
    registry.add<MapShape>("MapShape", field("kind", &MapShape::kind), field("size", &MapShape::size),
                           field("points", &MapShape::points), field("tiledId", &MapShape::tiledId),
                           field("className", &MapShape::className));
}

}  // namespace engine
