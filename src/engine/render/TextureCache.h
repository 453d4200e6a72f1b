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
// in size steps (each about a quarter larger than the last), so a sprite that grows or shrinks a
// little keeps its texture and one that changes a lot is drawn again sharp. The first size asked
// for in a step is rasterised exactly, and serves every size of the step up to a few percent above
// it: a sprite that keeps its size (a backdrop, a button) is drawn pixel for pixel, which the
// software renderer does several times faster than a resampled copy. A larger size in the same
// step gets the step's full-size raster. A file that is missing or bad logs one error naming it
// and shows a magenta checker instead.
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
        std::unique_ptr<Texture> texture;  // PNG, or an SVG at its size step's full size (may be null)
        std::uint64_t lastUsed = 0;
        bool sized = false;              // an SVG raster at a drawn size (may be dropped and made again)
        std::unique_ptr<Texture> exact;  // SVG: the first size asked for in this step
        std::uint64_t exactUsed = 0;
    };
    Texture* remember(const std::string& key, std::unique_ptr<Texture> texture, bool sized);
    Texture* sized(const std::string& path, float widthPx, float heightPx);

    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, bool> failed_;  // reported once each
    std::unique_ptr<Texture> placeholder_;
    int rasterCount_ = 0;
    std::string key_;  // reused, so a lookup while drawing does not allocate
};

}  // namespace engine
