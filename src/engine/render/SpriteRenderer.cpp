#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Vec2 SpriteRenderer::drawnSize() const {
    if (size.x != 0 || size.y != 0) return size;
    if (naturalFor_ != sprite || pixelsPerUnit <= 0) return {};
    return naturalSize_ / pixelsPerUnit;
}

void SpriteRenderer::draw(DrawContext& d) {
    lastTexture_ = nullptr;
    if (sprite.empty() || !d.textures || color_.a <= 0) return;
    if (size.x == 0 && size.y == 0 && naturalFor_ != sprite) {
        // The image's own size (an SVG's document size) decides the drawn size.
        Texture* natural = d.textures->get(sprite);
        naturalSize_ = natural ? Vec2{float(natural->width()), float(natural->height())} : Vec2{};
        naturalFor_ = sprite;
    }
    Vec2 world = drawnSize();
    if (world.x == 0 || world.y == 0) return;
    const Transform& t = transform();
    Vec2 scale = t.lossyScale();
    Vec2 worldSize = Vec2::scale(world, scale);
    Vec2 centre = t.position();
    if (!d.camera.sees(centre, {std::fabs(worldSize.x) + std::fabs(worldSize.y),
                                std::fabs(worldSize.x) + std::fabs(worldSize.y)}))
        return;
    const float ppu = d.camera.pixelsPerUnit();
    float w = worldSize.x * ppu, h = worldSize.y * ppu;
    Texture* texture = d.textures->get(sprite, std::fabs(w), std::fabs(h));
    lastTexture_ = texture;
    Vec2 at = d.camera.worldToCanvas(centre);
    // Canvas y runs down, so the pivot's vertical fraction is measured from the top there.
    Vec2 pivotCanvas{pivot.x, 1.0f - pivot.y};
    Rect dst{at.x - pivotCanvas.x * w, at.y - pivotCanvas.y * h, w, h};
    RenderContext::TextureDraw how;
    how.tint = color_;
    how.rotation = t.rotation();
    how.pivot = pivotCanvas;
    how.flipX = flipX;
    how.flipY = flipY;
    d.context.drawTexture(texture, dst, how);
}

}  // namespace engine
