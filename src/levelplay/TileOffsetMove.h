#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Scrolls a sprite's texture sideways (water surfaces, belts): `offsetChange` grows by `speed` a
// second and becomes the sprite's texture offset.
class TileOffsetMove : public engine::Component {
  public:
    // The sprite whose texture scrolls.
    engine::Ref<engine::SpriteRenderer> thisMat;
    // Current horizontal texture offset.
    float offsetChange = 0;
    // Offset change per second.
    float speed = 0;

    // The texture offset the sprite should be drawn with.
    engine::Vec2 textureOffset() const { return {offsetChange, 0}; }

  protected:
    void onUpdate(float dt) override;
};

}  // namespace game
