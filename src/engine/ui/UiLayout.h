#pragma once
#include "engine/core/Affine2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;
class RectTransform;

// Where a UI object sits: its rect in its own local space (origin at its pivot, y up, before its
// scale and rotation) and the map from that space to canvas pixels (origin top-left, y down).
struct UiFrame {
    UiRect rect;
    Affine2 toCanvas;

    Vec2 canvasPoint(Vec2 local) const { return toCanvas.apply(local); }
    // Inside the rect (rotation and scale included); false for a degenerate frame.
    bool containsCanvasPoint(Vec2 canvasPx) const;
};

// Lays out UI objects from the root canvas down, on demand (nothing is cached, so a change anywhere
// shows at once). An object under a canvas without a RectTransform covers its parent's rect, moved
// by its own Transform; an object outside any canvas is laid out as if under a default 1080 x 1920
// root.
class UiLayout {
  public:
    static UiFrame frameOf(const GameObject& object);
    // The rect and map that `object`'s RectTransform anchors to.
    static UiFrame parentFrameOf(const GameObject& object);
    static UiFrame rootFrame(Vec2 canvasSize);
    // The frame of `object` inside its parent's frame (for walking a tree top-down).
    static UiFrame childFrame(const UiFrame& parent, const GameObject& object);
    // The same for an object that is not a root canvas, with its RectTransform (or null) known.
    static UiFrame childFrame(const UiFrame& parent, const GameObject& object, const RectTransform* rect);
};

}  // namespace engine
