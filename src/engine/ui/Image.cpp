#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

void Image::buildVertices(const UiFrame& frame, float textureAspect, std::vector<Vertex>& out) const {
    out.clear();
    UiRect r = frame.rect;
    if (r.width <= 0 || r.height <= 0) return;
    if (preserveAspect && textureAspect > 0) {
        const float rectAspect = r.width / r.height;
        // The pivot is the local origin: -r.x / width is its fraction across the rect.
        const Vec2 pivot{-r.x / r.width, -r.y / r.height};
        if (rectAspect > textureAspect) {
            const float w = r.height * textureAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            const float h = r.width / textureAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    ImageFill::build(fill(), fillScratch_);
    const Color c = drawColor();
    for (Vec2 n : fillScratch_) {
        const Vec2 local{r.x + n.x * r.width, r.y + n.y * r.height};
        // Texture rows run top-down; local y runs up.
        out.push_back({frame.canvasPoint(local), c, {n.x, 1.0f - n.y}});
    }
}

void Image::draw(UiDrawContext& context, const UiFrame& frame) {
    if (drawColor().a <= 0) return;
    const Texture* texture = nullptr;
    if (!sprite.empty()) {
        // The size it lands on screen, so SVGs rasterise sharp at that size.
        const float sx = std::hypot(frame.toCanvas.a, frame.toCanvas.b);
        const float sy = std::hypot(frame.toCanvas.c, frame.toCanvas.d);
        texture = context.textures.get(sprite, frame.rect.width * sx, frame.rect.height * sy);
    }
    const float aspect =
        texture && texture->height() > 0 ? float(texture->width()) / float(texture->height()) : 0.0f;
    buildVertices(frame, aspect, vertices_);
    context.render.drawGeometry(vertices_, {}, texture);
}

}  // namespace engine
