#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;

// Rectangle layout of a UI object relative to its parent's rect:
//
//   anchor points   = parent rect min + anchorMin/anchorMax * parent size
//   size            = (anchor max point - anchor min point) + sizeDelta
//   pivot position  = lerp(anchor min point, anchor max point, pivot) + anchoredPosition
//
// Units are canvas pixels with y UP (unlike the canvas's own y-down pixels), so a positive
// anchoredPosition.y moves the object up the screen. Rotation and scale come from the object's
// Transform and turn and grow the rect about its pivot.
//
// anchoredPosition is the truth that survives parent resizes and anchor changes; the object's
// Transform localPosition is kept equal to the pivot position relative to the parent's pivot, so
// local and world moves and tweens of the Transform move the element. When something writes the
// Transform's localPosition, that write wins and anchoredPosition follows it.
// The UI system writes the layout into the Transform every frame (syncTransform); queries here are
// always current.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches over the parent with the edges inset by these margins (left, bottom, right, top).
    void stretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // offsetMin / offsetMax: the lower-left and upper-right corners relative to their anchor points.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsets(Vec2 offsetMin, Vec2 offsetMax);

    // The rect in local space, origin at the pivot.
    UiRect rect() const { return frame().rect; }
    Vec2 size() const { return frame().rect.size(); }
    UiFrame frame() const;
    // Corners in canvas pixels: bottom-left, top-left, top-right, bottom-right of the rect.
    std::array<Vec2, 4> canvasCorners() const;
    // The smallest canvas-pixel rect around the corners.
    UiRect canvasBounds() const;
    Vec2 canvasCenter() const;
    Vec2 canvasPivot() const;
    bool containsCanvasPoint(Vec2 canvasPx) const { return frame().containsCanvasPoint(canvasPx); }
    // Moves the object so its pivot lands on a canvas pixel (y down); anchoredPosition follows.
    void setCanvasPosition(Vec2 canvasPx);

    // Writes the layout's localPosition into the Transform (after folding in a Transform move).
    void syncTransform();
    void syncTransform(const UiRect& parentRect);
    // The local position the layout gives inside a parent rect.
    Vec2 layoutLocalPosition(const UiRect& parentRect) const;
    Vec2 layoutSize(const UiRect& parentRect) const;

  protected:
    void onCreate() override { syncTransform(); }

  private:
    Vec2 anchorReference(const UiRect& parentRect) const;
    bool transformMoved() const;

    Vec2 anchoredPosition_{};
    Vec2 synced_{};  // the localPosition last written from the layout
};

}  // namespace engine
