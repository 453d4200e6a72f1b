#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

// A thick line through points (world units by default, or the object's local units), with round
// joints and ends. The pipe the player drags is one of these, its points updated every frame.
//
// Optional drawn look, in canvas pixels like a shape's: an outline inside the line's width, a
// lighter stripe along the side that faces the top left of the screen most, and a rim (a collar
// wider than the line) round its last point, the free end of a hose. With the defaults it draws
// as one flat polyline.
class LineRenderer : public Renderer, public Colorable {
  public:
    std::vector<Vec2> points;
    float width = 0.2f;  // world units
    bool useWorldSpace = true;
    bool roundCaps = true;

    Color outlineColor = Color::clear();
    float outlineWidth = 0;  // pixels, inside the width
    Color highlightColor = Color::clear();
    float highlightWidth = 0;  // pixels
    Color rimColor = Color::clear();
    float rimWidth = 0;   // world units across, wider than the line to show
    float rimLength = 0;  // world units along the line from its last point

    void setPositions(std::vector<Vec2> p) { points = std::move(p); }
    void setPosition(int index, Vec2 p);
    int positionCount() const { return int(points.size()); }
    // Resizes, keeping existing points (new ones repeat the last point, or the origin).
    void setPositionCount(int count);

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

    void draw(DrawContext& draw) override;

  private:
    void drawHighlight(DrawContext& d, float bodyPx);
    void drawRim(DrawContext& d, Vec2 end, Vec2 inward, float scale);

    Color color_ = Color::white();
    std::vector<Vec2> canvasPoints_;
    std::vector<Vec2> stripe_;
};

}  // namespace engine
