#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace game {

// A solid shape that water falls through (on a layer the level lets water pass, level 21's grate)
// drawn as a grate: a steel frame round a see-through band, and upright bars across it, so the
// player sees at once that water goes through where lava slides along.
class GrateArt {
  public:
    static constexpr const char* kFrameName = "GrateFrame";
    static constexpr const char* kBarName = "GrateBar";  // + the bar's index
    static constexpr float kBarSpacing = 0.3f;           // world units between bar centres
    static constexpr float kBarWidth = 0.1f;

    // Water particles do not collide with this object's layer.
    static bool passesWater(const engine::GameObject& object);
    // The map's flat shape is hidden under the frame and the bars, which are made from its colour.
    static void apply(engine::ShapeRenderer& shape);

    // Where the upright line at local x crosses the outline: lowest and highest y (equal when it
    // misses).
    static engine::Vec2 spanAt(const std::vector<engine::Vec2>& outline, float x);
};

}  // namespace game
