/*
 * Dresses a drain to fit its box collider: a pit sprite fills the box and a row of grate pieces
 * runs along its top edge. A drain without a box is left as it is.
 */
#include "levelplay/DrainArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "levelplay/LevelArt.h"

namespace game {

namespace {
// Behind the walls (5) and the liquids; the grate over the walls' ends it meets.
constexpr int kPitOrder = 1;
constexpr int kGrateOrder = 6;
}  // namespace

void DrainArt::apply(engine::GameObject& drain) {
    auto* box = drain.getComponent<engine::BoxCollider>();
    if (!box) return;
    const engine::Vec2 size = box->size();
    const engine::Vec2 centre = box->offset();

    engine::SpriteRenderer* pit = LevelArt::childSprite(drain, kPitName, kPit);
    pit->gameObject().transform().setLocalPosition(centre);
    pit->size = size;
    pit->sortingOrder = kPitOrder;

    // Rounds to whole pieces, then stretches them to fill the box exactly: 2.6 piece widths give 3
    // pieces of about 0.87 each. The minimum of one keeps a very narrow box from dividing by zero.
    const int pieces = std::max(1, int(std::lround(size.x / kPieceWidth)));
    const float width = size.x / float(pieces);
    const float depth = std::min(kGrateDepth, size.y);
    for (int i = 0; i < pieces; ++i) {
        engine::SpriteRenderer* piece = LevelArt::childSprite(drain, kGrateName + std::to_string(i), kGrate);
        piece->gameObject().transform().setLocalPosition(
            centre + engine::Vec2{-size.x / 2 + width * (float(i) + 0.5f), size.y / 2 - depth / 2});
        piece->size = {width, depth};
        piece->sortingOrder = kGrateOrder;
    }
}

}  // namespace game
