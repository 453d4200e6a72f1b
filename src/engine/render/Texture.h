#pragma once
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A GPU image owned by the engine. Made by the texture cache (sprites), the text and video code
// (from surfaces or as streaming textures), or the render passes (as targets).
class Texture {
  public:
    enum class Access { Static, Streaming, Target };

    // Takes ownership of the SDL texture.
    Texture(SDL_Texture* texture, int width, int height, std::string source = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null (with an error logged) when SDL refuses.
    static std::unique_ptr<Texture> fromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                                std::string source = {});
    static std::unique_ptr<Texture> create(SDL_Renderer* renderer, int width, int height, Access access);

    SDL_Texture* sdl() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The file (or what made it) for error lines.
    const std::string& source() const { return source_; }
    // Every pixel fully opaque (known for textures made from surfaces): drawn untinted and unrotated,
    // it needs no blending, which the software renderer does per pixel.
    bool opaque() const { return opaque_; }
    // True for the checker shown in place of an image that could not be loaded.
    bool isPlaceholder() const { return placeholder_; }
    void markPlaceholder() { placeholder_ = true; }

  private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string source_;
    bool placeholder_ = false;
    bool opaque_ = false;
};

}  // namespace engine
