/*
 * Turns a world point into the one pin that answers it. pinAt syncs the physics shapes, walks the
 * world's objects, drops those that take no presses and keeps the nearest one whose distance lies
 * within its own reach. Distances are in world units, while reach starts from canvas pixels and is
 * converted with the camera's scale. pressedPin feeds this frame's press into the same search.
 */
#include "levelplay/PinHitArea.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "levelplay/LevelArt.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "levelplay/PinTouch.h"

namespace game {

namespace {

bool takesPresses(const engine::GameObject& o) {
    if (!o.activeInHierarchy() || !o.compareTag(PinTouch::kPinTag)) return false;
    // An enabled puller decides alone: when frozen it refuses the press even if a lever or path
    // mover sits beside it. A dragger ignores the frozen flag.
    if (auto* pull = o.getComponent<PinPuller>(); pull && pull->enabled())
        return pull->_pinType == PinPuller::dragger || !pull->isPinFrozen;
    if (auto* lever = o.getComponent<PinPullerType2>(); lever && lever->enabled()) return true;
    auto* path = o.getComponent<PinPathMover>();
    return path && path->enabled();
}

// The handle LevelArt puts at the pin's end: a disc that sticks out past the pin's box.
float knobDistance(const engine::GameObject& pin, engine::Vec2 p) {
    for (const engine::GameObject* child : pin.children()) {
        if (child->name() != LevelArt::kKnobName || !child->activeInHierarchy()) continue;
        const auto* sprite = child->getComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        const engine::Vec2 scale = child->transform().lossyScale();
        // Mirrored objects have negative scales, hence the absolute values. A sprite 1 unit wide
        // scaled by (0.5, -0.8) gives a radius of 0.4.
        const float radius = 0.5f * sprite->size.x * std::max(std::abs(scale.x), std::abs(scale.y));
        return std::max(0.0f, (p - child->transform().position()).length() - radius);
    }
    // Infinity lets any collider distance win in distance(), and leaves a pin with neither knob
    // nor collider out of reach.
    return std::numeric_limits<float>::infinity();
}

float thicknessPixels(const engine::GameObject& pin, float pixelsPerUnit) {
    const auto* shape = pin.getComponent<engine::ShapeRenderer>();
    if (!shape) return 0;
    const engine::Vec2 scale = pin.transform().lossyScale();
    const float units = shape->shape == engine::ShapeRenderer::Shape::Circle
                            ? 2 * shape->radius * std::max(std::abs(scale.x), std::abs(scale.y))
                            : std::min(std::abs(shape->size.x * scale.x), std::abs(shape->size.y * scale.y));
    return units * pixelsPerUnit;
}

}  // namespace

float PinHitArea::distance(const engine::GameObject& pin, engine::Vec2 worldPoint) {
    float nearest = knobDistance(pin, worldPoint);
    for (const engine::Collider* c : pin.getComponentsInChildren<engine::Collider>())
        if (PinTouch::hits(c, pin)) nearest = std::min(nearest, c->distanceTo(worldPoint));
    return nearest;
}

float PinHitArea::reach(const engine::GameObject& pin, float pixelsPerUnit) {
    // A pin 20 pixels thick gets 0.5 * (112 - 20) = 46 pixels on each side; from 48 pixels up the
    // result stays at 32. Without a ShapeRenderer the thickness counts as 0, which gives 56.
    const float pixels =
        std::max(kReachPixels, 0.5f * (kMinAcrossPixels - thicknessPixels(pin, pixelsPerUnit)));
    return pixels / pixelsPerUnit;
}

engine::GameObject* PinHitArea::pinAt(engine::Engine& engine, engine::Vec2 worldPoint) {
    auto* physics = engine.system<engine::PhysicsWorld>();
    if (!physics) return nullptr;
    // Pins moved by their transforms this frame are read where they are now.
    physics->syncTransforms();
    const engine::Camera* camera = engine::Camera::main();
    const float pixelsPerUnit = camera ? camera->pixelsPerUnit() : 96.0f;

    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    float bestCentre = bestDistance;
    for (engine::GameObject* o : engine.world().objects()) {
        if (!takesPresses(*o)) continue;
        const float d = distance(*o, worldPoint);
        if (d > reach(*o, pixelsPerUnit)) continue;
        // On two pins at once (they cross), the one whose middle is closer.
        const float centre = (worldPoint - o->transform().position()).length();
        // Distances tie exactly when the point lies on both pins, as both are then 0. If the
        // centres tie too, the object met first stays.
        if (d < bestDistance || (d == bestDistance && centre < bestCentre)) {
            best = o;
            bestDistance = d;
            bestCentre = centre;
        }
    }
    return best;
}

engine::GameObject* PinHitArea::pressedPin(engine::Engine& engine) {
    const auto point = PinTouch::pressedWorldPoint(engine);
    return point ? pinAt(engine, *point) : nullptr;
}

}  // namespace game
