/*
 * Turns the live liquid drops into one blended picture per draw. draw() picks drops from the list
 * that LiquidParticle shares between worlds, feeds them to buffer_ in the order resize, begin,
 * add, blur, then writes the result out by one of two routes. drawScaledOnCpu() serves the
 * software renderer at output resolution; when it is skipped or returns false, the same blurred
 * buffer goes through a low-resolution texture stretched over the canvas. Both textures are kept
 * between draws and replaced when their size no longer serves.
 */
#include "engine/render/LiquidRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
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
    // Layers outside 0 to 31 have no bit in the mask and pass. The range test must come first,
    // since shifting a 32-bit value by such a count is undefined. A mask of 0x5 lets layers 0 and
    // 2 through.
    return layer < 0 || layer >= 32 || (layerMask & (1u << layer));
}

void LiquidRenderer::draw(DrawContext& d) {
    RenderContext& ctx = d.context;
    const int down = std::max(1, downsample);
    // Rounded up so a partial texel still covers the canvas edge: 1021 pixels at 4 per texel give
    // 256 texels, not 255.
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
        const Vec2 at = t.position();
        Vec2 c = d.camera.worldToCanvas(at) / float(down);
        Vec2 sweep{};
        if (const Rigidbody* body = drop->gameObject().getComponent<Rigidbody>();
            body && stretchSeconds > 0) {
            const Vec2 v = body->velocity();
            const float speed = std::sqrt(v.x * v.x + v.y * v.y);
            if (speed > stretchMinSpeed) {
                // The reach on each side, divided by speed so that multiplying by v gives a vector
                // of that length. At speed 4 the reach is 4 * 0.07 = 0.28; at speed 10 it would be
                // 0.7, but half the 1.2 cap limits it to 0.6.
                const float half = std::min(speed * stretchSeconds, 0.5f * stretchMaxLength) / speed;
                sweep = Vec2{v.x * half, v.y * half};
            }
        }
        if (sweep.x == 0 && sweep.y == 0) {
            buffer_.addDisc(c, r);
        } else {
            const Vec2 a = d.camera.worldToCanvas(Vec2{at.x - sweep.x, at.y - sweep.y}) / float(down);
            const Vec2 b = d.camera.worldToCanvas(Vec2{at.x + sweep.x, at.y + sweep.y}) / float(down);
            buffer_.addCapsule(a, b, r);
        }
    }
    buffer_.blur(iterations, blurSpread);
    const LiquidBuffer::Region r = buffer_.region();
    if (r.empty() || color_.a <= 0) return;
    if (scaleOnCpu && ctx.software() && ctx.drawingToCanvas()) {
        // A false result means nothing was drawn, so control falls through to the texture route
        // below.
        if (const float scale = ctx.outputScale(); scale > 0 && drawScaledOnCpu(ctx, scale, down)) return;
    }

    if (!texture_ || texture_->width() != bw || texture_->height() != bh) {
        texture_ = Texture::create(ctx.renderer(), bw, bh, Texture::Access::Streaming);
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_->sdl(), SDL_ScaleModeLinear);
    }
    SDL_Rect lockRect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_->sdl(), &lockRect, &pixels, &pitch) != 0) return;
    // The bubbles at texel size, so they sit where the CPU-scaled picture puts them.
    buffer_.writeRgba(static_cast<std::uint8_t*>(pixels), pitch, color_, threshold, softness,
                      {bubbleCell / float(down), bubbleColor});
    SDL_UnlockTexture(texture_->sdl());

    Rect src{float(r.x0), float(r.y0), float(r.x1 - r.x0), float(r.y1 - r.y0)};
    Rect dst{src.x * float(down), src.y * float(down), src.w * float(down), src.h * float(down)};
    RenderContext::TextureDraw how;
    how.src = &src;
    ctx.drawTexture(texture_.get(), dst, how);
}

// Returns true when nothing is left to draw, even for an empty output rectangle, and false when
// the texture could not be created or locked. Both failures come before the first copy, so the
// liquid is not blended twice.
bool LiquidRenderer::drawScaledOnCpu(RenderContext& ctx, float outputScale, int down) {
    constexpr int kTile = 32;
    const int outWidth = int(std::lround(float(ctx.canvasWidth()) * outputScale));
    const int outHeight = int(std::lround(float(ctx.canvasHeight()) * outputScale));
    const float texelScale = float(down) * outputScale;  // output pixels per buffer texel
    const LiquidBuffer::OutRect out = buffer_.upsampled(texelScale, outWidth, outHeight);
    const int w = out.x1 - out.x0, h = out.y1 - out.y0;
    if (w <= 0 || h <= 0) return true;
    // Reused while big enough both ways. Each side starts from the larger of the needed and
    // present size, so growing one does not give up room on the other: a width of 300 becomes (300
    // + 127) / 128 * 128 = 384, if the output is that wide.
    if (!fullTexture_ || fullTexture_->width() < w || fullTexture_->height() < h) {
        // Grown in steps, so a spreading pool does not make a new one every frame.
        const int tw =
            std::min(outWidth, (std::max(w, fullTexture_ ? fullTexture_->width() : 0) + 127) / 128 * 128);
        const int th =
            std::min(outHeight, (std::max(h, fullTexture_ ? fullTexture_->height() : 0) + 127) / 128 * 128);
        fullTexture_ =
            Texture::create(ctx.renderer(), std::max(tw, w), std::max(th, h), Texture::Access::Streaming);
        if (!fullTexture_) return false;
    }
    SDL_Rect lockRect{0, 0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(fullTexture_->sdl(), &lockRect, &pixels, &pitch) != 0) return false;
    buffer_.writeRgbaScaled(static_cast<std::uint8_t*>(pixels), pitch, out, texelScale, color_, threshold,
                            softness, kTile, tilesUsed_, {bubbleCell * outputScale, bubbleColor});
    SDL_UnlockTexture(fullTexture_->sdl());

    // Each row of blocks as runs of blocks with liquid, copied unscaled.
    const int tilesX = (w + kTile - 1) / kTile, tilesY = (h + kTile - 1) / kTile;
    RenderContext::TextureDraw how;
    Rect src;
    how.src = &src;
    for (int ty = 0; ty < tilesY; ++ty) {
        const std::uint8_t* used = tilesUsed_.data() + std::size_t(ty) * std::size_t(tilesX);
        for (int tx = 0; tx < tilesX;) {
            if (!used[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tilesX && used[end]) ++end;
            const int x0 = tx * kTile, y0 = ty * kTile;
            // Clipped to the area written this time, because the texture may be larger: with w =
            // 300, a run ending before block 10 stops at 300, not 320.
            src = {float(x0), float(y0), float(std::min(w, end * kTile) - x0),
                   float(std::min(h, y0 + kTile) - y0)};
            // The renderer scales these back to output pixels and truncates; a quarter pixel keeps
            // them whole, so the copy is unscaled.
            const Rect dst{(float(out.x0 + x0) + 0.25f) / outputScale,
                           (float(out.y0 + y0) + 0.25f) / outputScale, (src.w + 0.25f) / outputScale,
                           (src.h + 0.25f) / outputScale};
            // For pixel 100 at scale 1.5, x is 100.25 / 1.5, about 66.83, which scales back to
            // 100.25 and truncates to 100; without the quarter, float rounding could give 99.
            ctx.drawTexture(fullTexture_.get(), dst, how);
            tx = end;
        }
    }
    return true;
}

}  // namespace engine
