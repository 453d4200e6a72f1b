/*
 * Draws an image at its object's transform. draw settles the world size, skips what the camera
 * cannot see, asks the texture cache for a raster fitting the size in pixels, and places it by its
 * pivot. An unscrolled picture goes out as one textured rectangle; a scrolled one goes to
 * drawWrapped, which cuts it into quads. The image's natural size is remembered together with the
 * path it was read for.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Vec2 SpriteRenderer::drawnSize() const {
    // Setting either component counts as an explicit size; draw then skips the sprite if the other
    // is still zero.
    if (size.x != 0 || size.y != 0) return size;
    // After a change of sprite the stored size belongs to the old image, so the answer is zero
    // until draw has read the new one.
    if (naturalFor_ != sprite || pixelsPerUnit <= 0) return {};
    return naturalSize_ / pixelsPerUnit;
}

void SpriteRenderer::draw(DrawContext& d) {
    // Cleared first, so a draw that returns early does not report the texture of an earlier one.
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
    // The sum of the sides is at least the diagonal (3 by 4 gives 7 against 5), so the same
    // extents serve every rotation.
    if (!d.camera.sees(centre, {std::fabs(worldSize.x) + std::fabs(worldSize.y),
                                std::fabs(worldSize.x) + std::fabs(worldSize.y)}))
        return;
    const float ppu = d.camera.pixelsPerUnit();
    float w = worldSize.x * ppu, h = worldSize.y * ppu;
    // Negative scale makes w or h negative; the cache needs plain pixel sizes, while dst keeps the
    // signs.
    Texture* texture = d.textures->get(sprite, std::fabs(w), std::fabs(h));
    lastTexture_ = texture;
    Vec2 at = d.camera.worldToCanvas(centre);
    // Canvas y runs down, so the pivot's vertical fraction is measured from the top there.
    Vec2 pivotCanvas{pivot.x, 1.0f - pivot.y};
    // Puts the pivot on the object's canvas position. A bottom-centre pivot (0.5, 0) becomes (0.5,
    // 1), so a 100 by 40 picture starts 50 left of and 40 above it.
    Rect dst{at.x - pivotCanvas.x * w, at.y - pivotCanvas.y * h, w, h};
    if (textureOffset.x != 0 || textureOffset.y != 0) {
        drawWrapped(d, texture, dst, pivotCanvas, t.rotation());
        return;
    }
    RenderContext::TextureDraw how;
    how.tint = color_;
    how.rotation = t.rotation();
    how.pivot = pivotCanvas;
    how.flipX = flipX;
    how.flipY = flipY;
    d.context.drawTexture(texture, dst, how);
}

namespace {

// The fractional part in [0, 1).
float wrap01(float v) {
    float f = v - std::floor(v);
    // A tiny negative v can round to exactly 1 after the subtraction, which would break the
    // half-open range.
    return f >= 1 ? 0 : f;
}

}  // namespace

void SpriteRenderer::drawWrapped(DrawContext& d, const Texture* texture, const Rect& dst, Vec2 pivotCanvas,
                                 float rotation) {
    // Up to four quads: the rectangle is cut where the wrapped image restarts, along each axis.
    const float ox = wrap01(textureOffset.x), oy = wrap01(textureOffset.y);
    // An x offset of 0.25 cuts at 0.75: the left piece shows 0.25 to 1 of the image, the right
    // piece 0 to 0.25. An offset of 0 cuts at 1, leaving an empty second piece that the loop
    // skips.
    const float cutsX[3] = {0, 1 - ox, 1}, cutsY[3] = {0, 1 - oy, 1};
    const float rad = rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 pivotAt{dst.x + pivotCanvas.x * dst.w, dst.y + pivotCanvas.y * dst.h};
    // Counter-clockwise on screen, with canvas y pointing down.
    auto corner = [&](float a, float b) {
        const float dx = (a - pivotCanvas.x) * dst.w, dy = (b - pivotCanvas.y) * dst.h;
        return Vec2{pivotAt.x + dx * c + dy * s, pivotAt.y - dx * s + dy * c};
    };
    auto texCoord = [&](float fraction, float offset, float cut, bool second, bool flip) {
        // The part before the cut shows the image from `offset` on; the part after starts at 0.
        float u = second ? fraction - cut : fraction + offset;
        // Mirrored after the offset is applied, so the cuts stay in place when the picture is
        // flipped.
        return flip ? 1 - u : u;
    };
    Vertex quad[4];
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 2; ++i) {
        const float a0 = cutsX[i], a1 = cutsX[i + 1];
        if (a1 - a0 <= 0) continue;
        for (int j = 0; j < 2; ++j) {
            const float b0 = cutsY[j], b1 = cutsY[j + 1];
            if (b1 - b0 <= 0) continue;
            const float u0 = texCoord(a0, ox, cutsX[1], i == 1, flipX),
                        u1 = texCoord(a1, ox, cutsX[1], i == 1, flipX);
            const float v0 = texCoord(b0, oy, cutsY[1], j == 1, flipY),
                        v1 = texCoord(b1, oy, cutsY[1], j == 1, flipY);
            quad[0] = {corner(a0, b0), color_, {u0, v0}};
            quad[1] = {corner(a1, b0), color_, {u1, v0}};
            quad[2] = {corner(a1, b1), color_, {u1, v1}};
            quad[3] = {corner(a0, b1), color_, {u0, v1}};
            d.context.drawGeometry(quad, indices, texture);
        }
    }
}

}  // namespace engine
