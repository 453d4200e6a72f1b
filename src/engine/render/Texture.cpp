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

std::unique_ptr<Texture> Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                              std::string source) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) {
        logError("cannot make a texture from ", source.empty() ? "an image" : source, ": ", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Texture>(t, surface->w, surface->h, std::move(source));
}

std::unique_ptr<Texture> Texture::create(SDL_Renderer* renderer, int width, int height, Access access) {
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
