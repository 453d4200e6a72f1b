/*
 * Wraps an SDL texture with its size, source name and opacity, and destroys it with the object.
 * fromSurface uploads existing pixels and finds out whether they are opaque; create makes a
 * texture of a given size and access, whose opaque flag stays false.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(SDL_Texture* texture, int width, int height, std::string source)
    : texture_(texture), width_(width), height_(height), source_(std::move(source)) {
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

namespace {

bool allOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (!f->Amask) return !SDL_HasColorKey(s);
    // Pixels that cannot be read directly as 32-bit words count as not opaque, which costs
    // blending but never loses transparency.
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Texture> Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                              std::string source) {
    if (!renderer || !surface) return nullptr;
    // In the renderer's own first format, so that drawing does not swap channels per pixel (the
    // software renderer would, every frame).
    SDL_Surface* converted = nullptr;
    SDL_RendererInfo info;
    // Converts only to a format with alpha, since another would drop the transparency. If the
    // conversion fails, the original surface is uploaded instead.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0 &&
        SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]) &&
        surface->format->format != info.texture_formats[0])
        converted = SDL_ConvertSurfaceFormat(surface, info.texture_formats[0], 0);
    SDL_Surface* use = converted ? converted : surface;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, use);
    // Scanned before the converted copy is freed, as use may point to it. The caller's surface is
    // never freed here.
    const bool opaque = t && allOpaque(use);
    if (converted) SDL_FreeSurface(converted);
    if (!t) {
        logError("cannot make a texture from ", source.empty() ? "an image" : source, ": ", SDL_GetError());
        return nullptr;
    }
    // source is moved only now because the error line above still needs it.
    auto texture = std::make_unique<Texture>(t, surface->w, surface->h, std::move(source));
    texture->opaque_ = opaque;
    return texture;
}

std::unique_ptr<Texture> Texture::create(SDL_Renderer* renderer, int width, int height, Access access) {
    // A missing renderer or an empty size gives null without a log line; only a refusal by SDL is
    // logged.
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    int sdlAccess = access == Access::Streaming ? SDL_TEXTUREACCESS_STREAMING
                    : access == Access::Target  ? SDL_TEXTUREACCESS_TARGET
                                                : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, sdlAccess, width, height);
    if (!t) {
        logError("cannot create a ", width, "x", height, " texture: ", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Texture>(t, width, height);
}

}  // namespace engine
