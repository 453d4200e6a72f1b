/*
 * Converts points between world, canvas, screen and viewport spaces for an orthographic view, and
 * keeps one shared list of cameras from which the main one is picked. Conversions are worked out
 * on each call from the transform, the view size and the canvas size, so changes to them take
 * effect at once. World to canvas and back is the base step, and the screen and viewport
 * conversions build on it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

std::vector<Camera*>& cameras() {
    // Never destroyed: components in objects that outlive static destruction still unregister.
    static auto* all = new std::vector<Camera*>();
    return *all;
}

}  // namespace

Camera::Camera() = default;

Camera::~Camera() {
    unregister();
}

void Camera::onCreate() {
    if (!registered_) cameras().push_back(this);
    registered_ = true;
}

void Camera::onDestroy() {
    unregister();
}

void Camera::unregister() {
    // Both onDestroy and the destructor come through here; the flag makes the second call do
    // nothing.
    if (!registered_) return;
    auto& all = cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    registered_ = false;
}

const std::vector<Camera*>& Camera::all() {
    return cameras();
}

Camera* Camera::main() {
    Engine* engine = Engine::current();
    Camera* first = nullptr;
    for (Camera* c : cameras()) {
        // Cameras of other worlds are passed over only while there is a current engine to compare
        // with.
        if (!c->isActiveAndEnabled() || (engine && &c->world() != &engine->world())) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const Display* Camera::display() const {
    if (display_) return display_;
    const RenderSystem* system = engine().system<RenderSystem>();
    return system ? &system->display() : nullptr;
}

Vec2 Camera::canvasDimensions() const {
    if (const Display* d = display()) return {float(d->canvasWidth()), float(d->canvasHeight())};
    return canvasSize;
}

float Camera::pixelsPerUnit() const {
    // A size of 10 on a 1920 pixel high canvas gives 1920 / 20 = 96. The lower bound keeps a zero
    // or negative size from dividing by zero or flipping the view.
    return canvasDimensions().y / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vec2 Camera::position() const {
    return transform().position();
}

Vec2 Camera::viewSize() const {
    Vec2 c = canvasDimensions();
    float ppu = pixelsPerUnit();
    return {c.x / ppu, c.y / ppu};
}

Vec2 Camera::worldToCanvas(Vec2 w) const {
    Vec2 c = canvasDimensions(), p = position();
    float ppu = pixelsPerUnit();
    // The y term is subtracted because canvas y runs down. At 96 pixels per unit on a 1080 x 1920
    // canvas, a point one unit right of and above the camera lands at (636, 864).
    return {c.x * 0.5f + (w.x - p.x) * ppu, c.y * 0.5f - (w.y - p.y) * ppu};
}

Vec2 Camera::canvasToWorld(Vec2 k) const {
    Vec2 c = canvasDimensions(), p = position();
    float ppu = pixelsPerUnit();
    return {p.x + (k.x - c.x * 0.5f) / ppu, p.y - (k.y - c.y * 0.5f) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    Vec2 k = worldToCanvas(w);
    const Display* d = display();
    return d ? d->canvasToWindow(k) : k;
}

Vec2 Camera::screenToWorld(Vec2 s) const {
    const Display* d = display();
    return canvasToWorld(d ? d->windowToCanvas(s) : s);
}

Vec2 Camera::canvasToViewport(Vec2 k) const {
    Vec2 c = canvasDimensions();
    return {k.x / c.x, 1.0f - k.y / c.y};
}

Vec2 Camera::viewportToCanvas(Vec2 v) const {
    Vec2 c = canvasDimensions();
    return {v.x * c.x, (1.0f - v.y) * c.y};
}

Vec2 Camera::worldToViewport(Vec2 w) const {
    return canvasToViewport(worldToCanvas(w));
}

Vec2 Camera::viewportToWorld(Vec2 v) const {
    return canvasToWorld(viewportToCanvas(v));
}

bool Camera::sees(Vec2 center, Vec2 half) const {
    Vec2 p = position(), v = viewSize() * 0.5f;
    // On each axis the centres may be at most the two half sizes apart, so a box that just touches
    // the edge counts as seen.
    return std::fabs(center.x - p.x) <= v.x + half.x && std::fabs(center.y - p.y) <= v.y + half.y;
}

}  // namespace engine
