#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;

namespace engine {

class Texture;

// Sprites from the asset folder. PNGs load once; SVGs are rasterised at the size they are drawn,
// rounded up to a size step (each about a quarter larger than the last), so a sprite that grows or
// shrinks a little keeps its texture and one that changes a lot is drawn again sharp. A file that
// is missing or bad logs one error naming it and shows a magenta checker instead.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Where relative paths are looked up; defaults to the build's asset folder.
    static void setAssetRoot(std::filesystem::path root);
    static const std::filesystem::path& assetRoot();
    static std::filesystem::path resolve(const std::string& path);

    // The image at its own size (SVGs at their document size). Never null while a renderer exists.
    Texture* get(const std::string& path);
    // The image for drawing at about widthPx x heightPx canvas pixels (SVGs rasterised to fit).
    Texture* get(const std::string& path, float widthPx, float heightPx);

    Texture* placeholder();
    // Drops every texture (the renderer is going away, or memory is short).
    void clear();

    // The size step a drawn size falls in, and the pixel size that step rasterises to.
    static int sizeBucket(float pixels);
    static int bucketPixels(int bucket);

    std::size_t textureCount() const { return textures_.size(); }
    // How often an SVG has been rasterised (for tests and the frame report).
    int rasterCount() const { return rasterCount_; }

  private:
    std::unique_ptr<Texture> load(const std::string& path, int widthPx, int heightPx);
    std::unique_ptr<Texture> makePlaceholder();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::unordered_map<std::string, bool> failed_;  // reported once each
    std::unique_ptr<Texture> placeholder_;
    int rasterCount_ = 0;
};

}  // namespace engine
