/*
 * Turns a solid shape into a grate picture. The outline is read once and shared: the frame child
 * takes it whole, and spanAt cuts each upright bar to the height the outline has at that bar's x.
 * Children are looked up by name, so applying again restyles the frame and bars already there. The
 * source shape's renderer is switched off last, after its colour and sorting have been copied.
 */
#include "levelplay/GrateArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ShapeRenderer.h"
#include "levelplay/LevelArt.h"

namespace game {

namespace {
constexpr int kWaterLayer = 9;

// Corners in the shape's local space, in order round the edge, as spanAt joins each point to the
// next. Anything but a polygon is taken as its size box about the offset.
std::vector<engine::Vec2> outlineOf(const engine::ShapeRenderer& shape) {
    if (shape.shape == engine::ShapeRenderer::Shape::Polygon) return shape.points;
    const engine::Vec2 h = shape.size * 0.5f, o = shape.offset;
    return {o + engine::Vec2{-h.x, -h.y}, o + engine::Vec2{h.x, -h.y}, o + engine::Vec2{h.x, h.y},
            o + engine::Vec2{-h.x, h.y}};
}
}  // namespace

bool GrateArt::passesWater(const engine::GameObject& object) {
    // Without a physics system the answer is false, so the shape keeps its ordinary solid look.
    // The water layer itself never counts as a grate.
    auto* physics = object.world().engine().system<engine::PhysicsWorld>();
    return physics && object.layer() != kWaterLayer && !physics->layersCollide(kWaterLayer, object.layer());
}

engine::Vec2 GrateArt::spanAt(const std::vector<engine::Vec2>& outline, float x) {
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const engine::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Upright edges are skipped because the division below would be by nearly zero; the edges
        // next to them supply the same corner heights.
        if (std::fabs(b.x - a.x) < 1e-6f || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // With no edge crossed, low is still above high. In an outline with a notch, the span runs
    // from the lowest to the highest crossing, straight over the gap.
    return low <= high ? engine::Vec2{low, high} : engine::Vec2{0, 0};
}

void GrateArt::apply(engine::ShapeRenderer& shape) {
    engine::GameObject& grate = shape.gameObject();
    const engine::Color steel = shape.color().withAlpha(1);
    const std::vector<engine::Vec2> outline = outlineOf(shape);

    auto& frameObject = LevelArt::child(grate, kFrameName);
    auto* frame = frameObject.getComponent<engine::ShapeRenderer>();
    if (!frame) frame = engine::ShapeRenderer::polygon(frameObject, outline, steel);
    frame->points = outline;
    frame->shape = engine::ShapeRenderer::Shape::Polygon;
    // A dark glass-clear band: the sea and the falling water show through between the bars.
    frame->setColor(LevelArt::darker(steel, 0.3f).withAlpha(0.3f));
    frame->outlineColor = LevelArt::darker(steel, 0.4f);
    frame->outlineWidth = 6;
    frame->sortingLayer = shape.sortingLayer;
    frame->sortingOrder = shape.sortingOrder;

    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (engine::Vec2 p : outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // Rounding down keeps bars from crowding: a width of 2 gives 6 bars, 0.33 apart, the first
    // centre 0.17 from the left edge. A shape narrower than the spacing still gets one.
    const int bars = std::max(1, int((right - left) / kBarSpacing));
    const float step = (right - left) / float(bars);
    for (int i = 0; i < bars; ++i) {
        const float x = left + step * (float(i) + 0.5f);
        const engine::Vec2 span = spanAt(outline, x);
        auto& barObject = LevelArt::child(grate, kBarName + std::to_string(i));
        auto* bar = barObject.getComponent<engine::ShapeRenderer>();
        if (!bar) bar = engine::ShapeRenderer::box(barObject, {kBarWidth, 1}, steel);
        bar->size = {kBarWidth, std::max(span.y - span.x, 0.01f)};
        bar->offset = {x, (span.x + span.y) / 2};
        bar->setColor(steel);
        bar->outlineColor = LevelArt::darker(steel, 0.4f);
        bar->outlineWidth = 2;
        bar->highlightColor = LevelArt::lighter(steel, 0.6f);
        bar->highlightWidth = 3;
        bar->sortingLayer = shape.sortingLayer;
        bar->sortingOrder = shape.sortingOrder;
    }
    // Only the drawing stops here; the collider is a separate component and goes on holding up
    // lava.
    shape.setEnabled(false);
}

}  // namespace game
