#include "engine/render/LiquidRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LiquidParticle.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace engine {

LiquidRenderer::LiquidRenderer(std::string liquidKind, Color fill)
    : kind(std::move(liquidKind)), color_(fill) {}

LiquidRenderer::~LiquidRenderer() = default;

bool LiquidRenderer::matches(const LiquidParticle& drop) const {
    if (!kind.empty() && !drop.kind.empty() && drop.kind != kind) return false;
    int layer = drop.gameObject().layer();
    return layer < 0 || layer >= 32 || (layerMask & (1u << layer));
}

void LiquidRenderer::draw(DrawContext& d) {
    RenderContext& ctx = d.context;
    const int down = std::max(1, downsample);
    const int bw = (ctx.canvasWidth() + down - 1) / down, bh = (ctx.canvasHeight() + down - 1) / down;
    buffer_.resize(bw, bh);
    buffer_.begin();
    const float toTexels = d.camera.pixelsPerUnit() / float(down);
    const World* world = &this->world();
    for (const LiquidParticle* drop : LiquidParticle::all()) {
        if (!drop->isActiveAndEnabled() || &drop->world() != world || !matches(*drop)) continue;
        const Transform& t = drop->transform();
        Vec2 s = t.lossyScale();
        float r = drop->radius * std::max(std::fabs(s.x), std::fabs(s.y)) * particleScale * toTexels;
        Vec2 c = d.camera.worldToCanvas(t.position()) / float(down);
        buffer_.addDisc(c, r);
    }
    buffer_.blur(iterations, blurSpread);
    const LiquidBuffer::Region r = buffer_.region();
    if (r.empty() || color_.a <= 0) return;

    if (!texture_ || texture_->width() != bw || texture_->height() != bh) {
        texture_ = Texture::create(ctx.renderer(), bw, bh, Texture::Access::Streaming);
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_->sdl(), SDL_ScaleModeLinear);
    }
    SDL_Rect lockRect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_->sdl(), &lockRect, &pixels, &pitch) != 0) return;
    buffer_.writeRgba(static_cast<std::uint8_t*>(pixels), pitch, color_, threshold, softness);
    SDL_UnlockTexture(texture_->sdl());

    Rect src{float(r.x0), float(r.y0), float(r.x1 - r.x0), float(r.y1 - r.y0)};
    Rect dst{src.x * down, src.y * down, src.w * down, src.h * down};
    RenderContext::TextureDraw how;
    how.src = &src;
    ctx.drawTexture(texture_.get(), dst, how);
}

}  // namespace engine
