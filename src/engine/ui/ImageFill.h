#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where a fill starts, as content files number it: horizontal Left = 0, Right = 1; vertical
// Bottom = 0, Top = 1; radial Bottom = 0, Right = 1, Top = 2, Left = 3.
struct FillSettings {
    FillMethod method = FillMethod::None;
    int origin = 0;
    float amount = 1;       // 0..1, clamped
    bool clockwise = true;  // radial: the sweep turns clockwise on screen
};

// The filled part of an image as triangles, in the image's normalised space: (0,0) bottom-left,
// (1,1) top-right. Three points per triangle. Radial fills sweep an angle of amount x 360 degrees
// about the centre, measured in that normalised space, so a quarter is exactly one quadrant of any
// rectangle.
class ImageFill {
  public:
    static void build(const FillSettings& fill, std::vector<Vec2>& triangles);
};

}  // namespace engine
