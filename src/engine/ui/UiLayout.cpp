/*
 * Works out UI frames by climbing the parents to a root and multiplying the maps on the way back
 * down. The climb ends at a root canvas or at an object without a parent. A caller that walks a
 * tree top-down passes each parent's frame to childFrame() instead and saves the climb.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool UiFrame::containsCanvasPoint(Vec2 p) const {
    const float det = toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c;
    if (det == 0 || rect.width <= 0 || rect.height <= 0) return false;
    return rect.contains(toCanvas.inverse().apply(p));
}

// For 1080 x 1920 the map sends the local centre (0, 0) to pixel (540, 960) and the top edge, y =
// 960, to 960 - 960 = 0.
UiFrame UiLayout::rootFrame(Vec2 size) {
    // Root space: origin at the canvas centre, y up; canvas pixels: origin top-left, y down.
    return {{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, {1, 0, 0, -1, size.x * 0.5f, size.y * 0.5f}};
}

UiFrame UiLayout::parentFrameOf(const GameObject& object) {
    if (const GameObject* p = object.parent()) return frameOf(*p);
    return rootFrame({1080, 1920});
}

UiFrame UiLayout::frameOf(const GameObject& object) {
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return rootFrame(canvas->size);
    return childFrame(parentFrameOf(object), object);
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const GameObject& object) {
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return rootFrame(canvas->size);
    return childFrame(parent, object, object.getComponent<RectTransform>());
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const GameObject& object, const RectTransform* rt) {
    const Transform& t = object.transform();
    if (rt) {
        const Vec2 size = rt->layoutSize(parent.rect);
        const Vec2 local = rt->layoutLocalPosition(parent.rect);
        // The pivot is the local origin: with pivot.x 0.25 and width 200 the rect runs from -50 to
        // 150.
        const UiRect rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        return {rect, parent.toCanvas * Affine2::trs(local, t.localRotation(), t.localScale())};
    }
    return {parent.rect, parent.toCanvas * t.localMatrix()};
}

}  // namespace engine
