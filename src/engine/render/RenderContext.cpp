#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

RenderContext::RenderContext(SDL_Renderer* renderer, int canvasWidth, int canvasHeight)
    : renderer_(renderer), canvasWidth_(canvasWidth), canvasHeight_(canvasHeight) {}

RenderContext::~RenderContext() {
    while (!targets_.empty()) popTarget();
}

int RenderContext::targetWidth() const {
    return targets_.empty() ? canvasWidth_ : targets_.back().target->width();
}

int RenderContext::targetHeight() const {
    return targets_.empty() ? canvasHeight_ : targets_.back().target->height();
}

void RenderContext::clearBeforeNextDraw(Color color) {
    if (!targets_.empty()) return clear(color);
    clearPending_ = true;
    pendingClear_ = color;
}

void RenderContext::flushClear() {
    if (clearPending_) clear(pendingClear_);
}

void RenderContext::clear(Color color) {
    clearPending_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    SDL_RenderClear(renderer_);
    applyClip();
}

void RenderContext::fillRect(const Rect& rect, Color color) {
    flushClear();
    if (rect.empty() || color.a <= 0) return;
    // Opaque paint overwrites; the software renderer blends per pixel otherwise.
    SDL_SetRenderDrawBlendMode(renderer_, color.a8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    if (color.a8() < 255 && blendLargeFillsDirectly && rect.w * rect.h > 40000 &&
        blendFillIntoFrame(rect, color))
        return;
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void RenderContext::strokeRect(const Rect& rect, Color color, float t) {
    t = std::min({t, rect.w * 0.5f, rect.h * 0.5f});
    if (t <= 0) return;
    fillRect({rect.x, rect.y, rect.w, t}, color);
    fillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    fillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    fillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void RenderContext::drawTexture(const Texture* texture, const Rect& dst) {
    drawTexture(texture, dst, TextureDraw{});
}

void RenderContext::drawTexture(const Texture* texture, const Rect& dst, const TextureDraw& how) {
    if (!texture || !texture->sdl() || dst.w == 0 || dst.h == 0 || how.tint.a <= 0) return;
    SDL_Texture* t = texture->sdl();
    SDL_SetTextureColorMod(t, how.tint.r8(), how.tint.g8(), how.tint.b8());
    SDL_SetTextureAlphaMod(t, how.tint.a8());
    SDL_Rect src;
    if (how.src)
        src = {int(std::lround(how.src->x)), int(std::lround(how.src->y)), int(std::lround(how.src->w)),
               int(std::lround(how.src->h))};
    // A negative size mirrors, as a negative scale on an object does.
    Rect d = dst;
    bool flipX = how.flipX, flipY = how.flipY;
    Vec2 pivot = how.pivot;
    if (d.w < 0) d.x += d.w, d.w = -d.w, flipX = !flipX, pivot.x = 1 - pivot.x;
    if (d.h < 0) d.y += d.h, d.h = -d.h, flipY = !flipY, pivot.y = 1 - pivot.y;
    const int srcW = how.src ? src.w : texture->width(), srcH = how.src ? src.h : texture->height();
    if (how.rotation == 0 && std::fabs(d.w - float(srcW)) < 1 && std::fabs(d.h - float(srcH)) < 1) {
        // Within a pixel of the image's own size: drawn at exactly that size on whole pixels, which
        // the software renderer copies row by row instead of resampling.
        d = {std::round(d.x), std::round(d.y), float(srcW), float(srcH)};
    }
    // An opaque image drawn square and untinted overwrites what is under it: no blending needed.
    const bool overwrites = texture->opaque() && how.tint.a8() == 255 && how.rotation == 0;
    SDL_SetTextureBlendMode(t, overwrites ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (clearPending_) {
        // Over the whole canvas, unclipped, it hides the clear entirely.
        const bool covers = overwrites && clips_.empty() && targets_.empty() && d.x <= 0 && d.y <= 0 &&
                            d.x + d.w >= float(canvasWidth_) && d.y + d.h >= float(canvasHeight_);
        if (covers)
            clearPending_ = false;
        else
            flushClear();
    }
    SDL_FRect fd{d.x, d.y, d.w, d.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (how.rotation == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, t, how.src ? &src : nullptr, &fd);
    } else {
        SDL_FPoint centre{pivot.x * d.w, pivot.y * d.h};
        // SDL turns clockwise on screen.
        SDL_RenderCopyExF(renderer_, t, how.src ? &src : nullptr, &fd, -double(how.rotation), &centre,
                          SDL_RendererFlip(flip));
    }
}

bool RenderContext::software() {
    if (software_ < 0) {
        SDL_RendererInfo info;
        software_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
    }
    return software_ == 1;
}

float RenderContext::outputScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return sx > 0 && std::fabs(sx - sy) < 1e-6f * sx ? sx : 0.0f;
}

void RenderContext::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    SDL_Rect r{int(std::floor(c.x)), int(std::floor(c.y)), int(std::ceil(c.x + c.w) - std::floor(c.x)),
               int(std::ceil(c.y + c.h) - std::floor(c.y))};
    if (c.empty()) r.w = r.h = 0;
    // SDL treats an empty clip as "no clip"; a one-pixel clip outside the target hides everything.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderContext::pushClip(const Rect& rect) {
    clips_.push_back(clips_.empty() ? rect : Rect::intersect(clips_.back(), rect));
    applyClip();
}

void RenderContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void RenderContext::setClip(const Rect* rect) {
    if (!rect) {
        clips_.clear();
    } else if (clips_.empty()) {
        clips_.push_back(*rect);
    } else {
        clips_.back() = *rect;
    }
    applyClip();
}

bool RenderContext::pushTarget(Texture& target) {
    flushClear();
    if (SDL_SetRenderTarget(renderer_, target.sdl()) != 0) {
        logError("cannot draw into ", target.source().empty() ? "a texture" : target.source(), ": ",
                 SDL_GetError());
        return false;
    }
    targets_.push_back({&target, std::move(clips_)});
    clips_.clear();
    applyClip();
    return true;
}

void RenderContext::popTarget() {
    flushClear();
    if (targets_.empty()) return;
    clips_ = std::move(targets_.back().clips);
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, targets_.empty() ? nullptr : targets_.back().target->sdl());
    applyClip();
}

}  // namespace engine
