/*
 * Lays a fixed rail along the path of a moving gutter. The start is the gutter's middle in world
 * space, the far end comes from the move's endVal, and the track and two stops are placed between
 * them.
 */
#include "levelplay/GutterArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "levelplay/LevelArt.h"
#include "levelplay/PingPongMove.h"

namespace game {

namespace {
constexpr int kRailOrder = 2;  // behind the walls (5), which it may pass

// The average of the corners, not the centre of area; a polygon without points falls back to the
// offset, which avoids dividing by zero.
engine::Vec2 middleOf(const engine::ShapeRenderer& shape) {
    if (shape.shape != engine::ShapeRenderer::Shape::Polygon || shape.points.empty()) return shape.offset;
    engine::Vec2 sum{};
    for (engine::Vec2 p : shape.points) sum += p;
    return sum / float(shape.points.size());
}
}  // namespace

void GutterArt::apply(engine::ShapeRenderer& gutter, const PingPongMove& move) {
    engine::GameObject& o = gutter.gameObject();
    // The rail hangs beside the gutter, under its parent, since a child of the gutter would ride
    // along with it.
    engine::GameObject* holder = o.parent() ? o.parent() : &o;
    const std::string name = kRailName + o.name();
    for (engine::GameObject* c : holder->children())
        if (c->name() == name) return;

    // The move sets the object's world x, so its middle travels the same distance beside it.
    const engine::Vec2 middle = o.transform().transformPoint(middleOf(gutter));
    // With the origin at x 1, the middle at 1.5 and endVal 4, the middle ends at 4.5.
    const float farX = move.endVal + (middle.x - o.transform().position().x);
    // Sorted because a gutter may travel to the left.
    const float left = std::min(middle.x, farX), right = std::max(middle.x, farX);
    const engine::Color steel = LevelArt::darker(gutter.color().withAlpha(1), 0.55f);

    engine::GameObject& rail = LevelArt::child(*holder, name);
    rail.transform().setPosition({(left + right) / 2, middle.y});
    rail.transform().setRotation(0);
    auto* track = engine::ShapeRenderer::box(rail, {std::max(right - left, 0.01f), kRailThickness}, steel);
    track->sortingLayer = gutter.sortingLayer;
    track->sortingOrder = kRailOrder;
    for (const float x : {left, right}) {
        engine::GameObject& end = LevelArt::child(rail, x == left ? "StopLeft" : "StopRight");
        end.transform().setPosition({x, middle.y});
        auto* stop = engine::ShapeRenderer::circle(end, kStopRadius, steel);
        stop->sortingLayer = gutter.sortingLayer;
        stop->sortingOrder = kRailOrder;
    }
}

}  // namespace game
