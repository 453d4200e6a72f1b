#include "levelplay/TileOffsetMove.h"

namespace game {

void TileOffsetMove::onUpdate(float dt) {
    offsetChange += dt * speed;
}

}  // namespace game
