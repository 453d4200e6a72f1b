/*
 * Advances the offset by frame time even without a sprite, then copies it over.
 */
#include "levelplay/TileOffsetMove.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

void TileOffsetMove::onUpdate(float dt) {
    offsetChange += dt * speed;
    if (engine::SpriteRenderer* sprite = thisMat.get()) sprite->textureOffset = textureOffset();
}

}  // namespace game
