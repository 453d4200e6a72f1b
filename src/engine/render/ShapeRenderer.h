#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

// A filled shape in the object's local units: a box, a circle, or a polygon (any simple outline,
// concave allowed). Moves, turns and scales with the transform.
//
// Optional drawn look, all in canvas pixels so a line is as bold on a small pin as on a long wall:
// an outline inside the edge, a lighter band along the edge that faces up on screen, and round box
// corners. With the defaults (width 0, clear colours) a shape draws exactly as a flat fill.
class ShapeRenderer : public Renderer, public Colorable {
  public:
    enum class Shape { Box, Circle, Polygon };

    Shape shape = Shape::Box;
    Vec2 size{1, 1};           // box
    float radius = 0.5f;       // circle
    std::vector<Vec2> points;  // polygon, local units
    Vec2 offset{0, 0};         // centre of the box or circle, local units

    Color outlineColor = Color::clear();
    float outlineWidth = 0;  // pixels; boxes and circles keep it inside their edge
    Color highlightColor = Color::clear();
    float highlightWidth = 0;  // pixels, the band's depth
    float cornerRadius = 0;    // pixels, boxes only

    static ShapeRenderer* box(GameObject& object, Vec2 size, Color color);
    static ShapeRenderer* circle(GameObject& object, float radius, Color color);
    static ShapeRenderer* polygon(GameObject& object, std::vector<Vec2> points, Color color);

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

    void draw(DrawContext& draw) override;

  private:
    bool hasOutline() const { return outlineWidth > 0 && outlineColor.a > 0; }
    bool hasHighlight() const { return highlightWidth > 0 && highlightColor.a > 0; }
    void drawBox(DrawContext& d, Vec2 centre, Vec2 ax, Vec2 ay);
    void drawCircle(DrawContext& d, Vec2 centre, float px);
    void drawPolygon(DrawContext& d);
    // A box (centre, half-axes in canvas pixels) as a convex outline into scratch_, its corners
    // rounded by `round` pixels.
    void boxPoints(Vec2 centre, Vec2 ax, Vec2 ay, float round);

    Color color_ = Color::white();
    std::vector<Vec2> canvasPoints_;
    std::vector<Vec2> scratch_;
};

}  // namespace engine
