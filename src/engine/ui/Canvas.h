#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

// The root of a piece of screen-space UI. Its children are drawn after the world, in hierarchy order
// (parents under children, earlier siblings under later ones); between canvases, a higher
// sortingOrder draws on top and takes taps first. Disabling the component hides the canvas and its
// buttons stop taking taps.
//
// A canvas inside another canvas is laid out and drawn as part of that one (its sortingOrder is
// not used); disabling it hides its subtree.
//
// A root canvas covers the whole canvas (size, default 1080 x 1920 pixels). The UI system keeps its
// Transform at the centre of that area with no rotation and scale 1, so the Transform world position
// of anything under it is in canvas pixels with the origin bottom-left and y up — and moves and
// tweens between UI objects in "world" space just work.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    Vec2 size{1080, 1920};
    // While this canvas is visible, input belongs to it: nothing drawn under it takes taps, the
    // pointer counts as over UI wherever it is, and the rest of the game reads the input as idle
    // (UiSystem::inputCaptured). For screens that own the display and hold the game under them.
    bool capturesInput = false;

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas();
    // Active, enabled, and every canvas above it enabled too.
    bool isVisible() const;
};

}  // namespace engine
