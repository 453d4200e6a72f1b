#pragma once
#include <filesystem>
#include <string_view>

#include "engine/content/ContentBuilder.h"
#include "engine/content/LoadResult.h"
#include "engine/core/Vec2.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class TemplateLibrary;
class World;

// Loads a Tiled map (.tmj, orthogonal, finite) into objects:
// - the map becomes one root named after the file; group and object layers become child
//   objects (offsets kept, hidden layers inactive); tile and image layers are left out;
// - each map object becomes a child of its layer, with a MapShape holding its shape;
// - an object's class (or type) names its components, several separated by commas; its custom
//   properties set their fields ("Comp.field" when two of them have the field, "field[0]",
//   "field[1]" for lists; "tag" and "layer" set the object's tag and layer); object properties
//   are references by Tiled object id; the map's and each layer's class and properties work the
//   same way on their objects;
// - Tiled object templates saved as JSON (.tj) are merged into their instances;
// - corners and layer nesting stay within ContentLimits, polygons are simple, and every number
//   of the geometry fits a float, or the map is refused.
// Units: 96 Tiled pixels make one world unit, y points up, and the map's centre is the world
// origin, so a 1080 x 1920 map is the screen it becomes. Rectangles, ellipses and tiles are
// placed at their centre; points and polygons at their own position. Tiled degrees clockwise
// become degrees counter-clockwise.
class TiledLoader {
  public:
    static constexpr float kPixelsPerUnit = 96.0f;

    TiledLoader(const ComponentRegistry& registry, TemplateLibrary& templates);

    // Loads any map file. On error nothing is created.
    LoadResult load(World& world, const std::filesystem::path& file, GameObject* parent = nullptr);
    // Loads levels/NAME.tmj.
    LoadResult loadLevel(World& world, std::string_view name, GameObject* parent = nullptr);

    // Reads a map into a plan (the scene loader's level entries use this).
    static ContentBuilder::PlannedInstance plan(ContentBuilder& builder, const std::filesystem::path& file);

    // Map pixels (y down) to world units for a map of the given pixel size.
    static Vec2 toWorld(double x, double y, double mapWidth, double mapHeight);

  private:
    const ComponentRegistry& registry_;
    TemplateLibrary& templates_;
};

}  // namespace engine
