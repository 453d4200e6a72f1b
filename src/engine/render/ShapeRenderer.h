#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

// A filled shape in the object's local units: a box, a circle, or a polygon (any simple outline,
// concave allowed). Moves, turns and scales with the transform.
class ShapeRenderer : public Renderer, public Colorable {
  public:
    enum class Shape { Box, Circle, Polygon };

    Shape shape = Shape::Box;
    Vec2 size{1, 1};           // box
    float radius = 0.5f;       // circle
    std::vector<Vec2> points;  // polygon, local units
    Vec2 offset{0, 0};         // centre of the box or circle, local units

    static ShapeRenderer* box(GameObject& object, Vec2 size, Color color);
    static ShapeRenderer* circle(GameObject& object, float radius, Color color);
    static ShapeRenderer* polygon(GameObject& object, std::vector<Vec2> points, Color color);

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

    void draw(DrawContext& draw) override;

  private:
    Color color_ = Color::white();
    std::vector<Vec2> canvasPoints_;
};

}  // namespace engine
