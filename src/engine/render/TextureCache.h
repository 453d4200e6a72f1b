#pragma once
#include <cstdint>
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
//
// SVG sizes not drawn for a while are dropped at a frame boundary (endFrame), so a sprite tweened
// through many sizes does not keep every raster. Fetch textures when drawing; a pointer is good
// until the end of the frame it was fetched in.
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
    // Called once a frame, after drawing: drops SVG rasters unused for `keepFrames` frames.
    void endFrame(int keepFrames = 600);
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
    struct Entry {
        std::unique_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
        bool sized = false;  // an SVG raster at a drawn size (may be dropped and made again)
    };
    Texture* remember(const std::string& key, std::unique_ptr<Texture> texture, bool sized);

    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, bool> failed_;  // reported once each
    std::unique_ptr<Texture> placeholder_;
    int rasterCount_ = 0;
};

}  // namespace engine
