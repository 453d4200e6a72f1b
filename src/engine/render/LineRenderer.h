#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

// A thick line through points (world units by default, or the object's local units), with round
// joints and ends. The pipe the player drags is one of these, its points updated every frame.
class LineRenderer : public Renderer, public Colorable {
  public:
    std::vector<Vec2> points;
    float width = 0.2f;  // world units
    bool useWorldSpace = true;
    bool roundCaps = true;

    void setPositions(std::vector<Vec2> p) { points = std::move(p); }
    void setPosition(int index, Vec2 p);
    int positionCount() const { return int(points.size()); }
    // Resizes, keeping existing points (new ones repeat the last point, or the origin).
    void setPositionCount(int count);

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

    void draw(DrawContext& draw) override;

  private:
    Color color_ = Color::white();
    std::vector<Vec2> canvasPoints_;
};

}  // namespace engine
