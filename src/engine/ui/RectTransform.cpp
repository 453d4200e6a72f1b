/*
 * Keeps an anchored position and the object's Transform in step, so either can be moved. synced_
 * remembers the local position last written here; when the Transform differs from it, something
 * else moved the object, and that move wins. Readers then derive the anchored position from the
 * Transform, and syncTransform() stores it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Vec2 RectTransform::anchorReference(const UiRect& pr) const {
    const Vec2 aMin = pr.min() + Vec2::scale(anchorMin, pr.size());
    const Vec2 aMax = pr.min() + Vec2::scale(anchorMax, pr.size());
    // The pivot picks the point between the anchors. With a parent from x -50 to 50, anchors 0.25
    // and 0.75 lie at -25 and 25, and pivot 0.5 gives 0.
    return aMin + Vec2::scale(aMax - aMin, pivot);
}

bool RectTransform::transformMoved() const {
    return transform().localPosition() != synced_;
}

Vec2 RectTransform::layoutSize(const UiRect& pr) const {
    // With equal anchors the first term is zero and sizeDelta is the size itself; with spread
    // anchors it is added to the span.
    return Vec2::scale(anchorMax - anchorMin, pr.size()) + sizeDelta;
}

Vec2 RectTransform::layoutLocalPosition(const UiRect& pr) const {
    if (transformMoved()) return transform().localPosition();
    return anchorReference(pr) + anchoredPosition_;
}

Vec2 RectTransform::anchoredPosition() const {
    if (!transformMoved()) return anchoredPosition_;
    return transform().localPosition() - anchorReference(UiLayout::parentFrameOf(gameObject()).rect);
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    // Writing the same value to synced_ and the Transform discards an outside move not yet taken
    // over.
    synced_ = anchorReference(UiLayout::parentFrameOf(gameObject()).rect) + position;
    transform().setLocalPosition(synced_);
}

void RectTransform::syncTransform() {
    syncTransform(UiLayout::parentFrameOf(gameObject()).rect);
}

void RectTransform::syncTransform(const UiRect& pr) {
    // This must come before synced_ is rewritten, or the outside move would be lost.
    if (transformMoved()) anchoredPosition_ = transform().localPosition() - anchorReference(pr);
    synced_ = anchorReference(pr) + anchoredPosition_;
    transform().setLocalPosition(synced_);
}

void RectTransform::stretchToParent(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The anchors must be set first, because the position is computed from them. Margins of 10
    // left and 20 right make sizeDelta.x -30, so a parent 100 wide leaves 70.
    setOffsets({left, bottom}, {-right, -top});
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2::scale(sizeDelta, pivot);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::scale(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsets(Vec2 lo, Vec2 hi) {
    // offsetMax - offsetMin = sizeDelta; the pivot splits it.
    sizeDelta = hi - lo;
    // Edges 10 and 110 with pivot 0.5 give size 100 and position 60.
    setAnchoredPosition(lo + Vec2::scale(sizeDelta, pivot));
}

UiFrame RectTransform::frame() const {
    return UiLayout::frameOf(gameObject());
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
    const UiFrame f = frame();
    const UiRect& r = f.rect;
    return {f.canvasPoint({r.x, r.y}), f.canvasPoint({r.x, r.y + r.height}),
            f.canvasPoint({r.x + r.width, r.y + r.height}), f.canvasPoint({r.x + r.width, r.y})};
}

UiRect RectTransform::canvasBounds() const {
    const auto c = canvasCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners are compared, since under rotation any of them can be the extreme.
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::canvasCenter() const {
    const UiFrame f = frame();
    return f.canvasPoint(f.rect.center());
}

Vec2 RectTransform::canvasPivot() const {
    return frame().canvasPoint({0, 0});
}

void RectTransform::setCanvasPosition(Vec2 canvasPx) {
    // The pivot sits at the local position in the parent's space; find that point there.
    const UiFrame parent = UiLayout::parentFrameOf(gameObject());
    const Vec2 inParent = parent.toCanvas.inverse().apply(canvasPx);
    transform().setLocalPosition(inParent);
    // The Transform now differs from synced_, so this turns the new place into the anchored
    // position.
    syncTransform();
}

}  // namespace engine
