#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PreparedPictures.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::filesystem::path g_assetRoot = ContentPaths::bundled().root;

// Each step is 25 percent larger than the one before, so a smoothly growing sprite needs few
// rasters.
constexpr float kBucketStep = 1.25f;
constexpr int kMaxRasterPixels = 4096;

bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    // Lower-cased so that "A.SVG" counts too; the unsigned char parameter matters because tolower
    // is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

// SDL_image 2.6 leaks its parsed image when an SVG has no size (garbage parses to an empty one), so
// a file is only handed over when it opens an <svg> element that gives a size or a view box.
bool looksLikeSizedSvg(const std::string& text) {
    const auto open = text.find("<svg");
    if (open == std::string::npos) return false;
    const auto close = text.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view tag(text.data() + open, close - open);
    return tag.find("viewBox") != std::string_view::npos || tag.find("width") != std::string_view::npos;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() = default;

void TextureCache::setAssetRoot(std::filesystem::path root) {
    g_assetRoot = std::move(root);
}

const std::filesystem::path& TextureCache::assetRoot() {
    return g_assetRoot;
}

// Absolute paths are used as they stand; others are taken from the current asset root.
std::filesystem::path TextureCache::resolve(const std::string& path) {
    std::filesystem::path p(path);
    return p.is_absolute() ? p : g_assetRoot / p;
}

// Rounds up to the step that covers the size: 100 pixels gives 20.6 and so step 21, which
// bucketPixels turns into 109. Sizes below 1 count as 1, giving step 0.
int TextureCache::sizeBucket(float pixels) {
    pixels = std::clamp(pixels, 1.0f, float(kMaxRasterPixels));
    // A hair of tolerance so a size that is exactly a step's pixel count stays in that step.
    return int(std::ceil(std::log(pixels) / std::log(kBucketStep) - 1e-4f));
}

int TextureCache::bucketPixels(int bucket) {
    return std::min(kMaxRasterPixels, int(std::ceil(std::pow(kBucketStep, float(bucket)) - 1e-3f)));
}

// Entries hold their textures by pointer, so the returned address stays good while the map grows.
Texture* TextureCache::remember(const std::string& key, std::unique_ptr<Texture> texture, bool sized) {
    Entry& e = textures_[key];
    e.texture = std::move(texture);
    e.lastUsed = frame_;
    e.sized = sized;
    return e.texture.get();
}

Texture* TextureCache::get(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture.get();
    }
    // Checked before load, so a bad file costs one attempt and one error line rather than one per
    // frame.
    if (failed_.count(path)) return placeholder();
    auto texture = load(path, 0, 0);
    if (!texture) return placeholder();
    return remember(path, std::move(texture), false);
}

Texture* TextureCache::get(const std::string& path, float widthPx, float heightPx) {
    // A bitmap has one resolution, so the requested size is ignored for it.
    if (!isSvg(path)) return get(path);
    if (failed_.count(path)) return placeholder();
    return sized(path, std::fabs(widthPx), std::fabs(heightPx));
}

Texture* TextureCache::sized(const std::string& path, float widthPx, float heightPx) {
    const int bw = sizeBucket(widthPx), bh = sizeBucket(heightPx);
    key_.assign(path);
    char digits[32];
    auto r = std::to_chars(digits, digits + sizeof digits, bw);
    key_ += '#';
    key_.append(digits, r.ptr);
    r = std::to_chars(digits, digits + sizeof digits, bh);
    key_ += 'x';
    key_.append(digits, r.ptr);
    // The pixel size the first request of a step is rasterised at.
    auto exactPixels = [](float px) { return std::clamp(int(std::lround(px)), 1, kMaxRasterPixels); };
    auto found = textures_.find(key_);
    if (found == textures_.end()) {
        auto exact = load(path, exactPixels(widthPx), exactPixels(heightPx));
        if (!exact) return placeholder();
        Entry& e = textures_[key_];
        e.exact = std::move(exact);
        e.lastUsed = e.exactUsed = frame_;
        e.sized = true;
        return e.exact.get();
    }
    Entry& e = found->second;
    e.lastUsed = frame_;
    // Up to a few percent larger than the exact raster is not worth another one.
    constexpr float kStretch = 1.04f;
    if (e.exact && widthPx <= float(e.exact->width()) * kStretch &&
        heightPx <= float(e.exact->height()) * kStretch) {
        e.exactUsed = frame_;
        return e.exact.get();
    }
    if (!e.texture) {
        e.texture = load(path, bucketPixels(bw), bucketPixels(bh));
        if (!e.texture) return placeholder();
    }
    return e.texture.get();
}

void TextureCache::endFrame(int keepFrames) {
    ++frame_;
    // Looking every so often is enough; the point is a bound on memory, not promptness.
    if (frame_ % 64 != 0) return;
    // A negative keepFrames counts as 0. As the check runs on every 64th frame, an idle entry can
    // outlive the limit by up to 63 frames.
    const auto keep = std::uint64_t(std::max(0, keepFrames));
    std::erase_if(textures_, [&](const auto& item) {
        // Bitmaps and natural-size images are not marked sized, so they stay until clear.
        return item.second.sized && frame_ - item.second.lastUsed > keep;
    });
    // An exact raster that a sprite grew out of (a popup scaling in) goes once the step's full-size
    // raster has taken over.
    for (auto& [key, e] : textures_)
        if (e.exact && e.texture && frame_ - e.exactUsed > keep) e.exact.reset();
}

std::unique_ptr<Texture> TextureCache::load(const std::string& path, int widthPx, int heightPx) {
    if (!renderer_) return nullptr;
    const std::filesystem::path file = resolve(path);
    auto fail = [&](const std::string& why) -> std::unique_ptr<Texture> {
        failed_[path] = true;
        logError("sprite '", path, "' (", file.string(), ") cannot be loaded: ", why);
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no such file");
    SDL_Surface* surface = nullptr;
    if (isSvg(path)) {
        std::size_t size = 0;
        void* bytes = SDL_LoadFile(file.c_str(), &size);
        if (!bytes) return fail(SDL_GetError());
        const std::string text(static_cast<const char*>(bytes), size);
        SDL_free(bytes);
        if (!looksLikeSizedSvg(text)) return fail("not an SVG picture with a size");
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
        if (!rw) return fail(SDL_GetError());
        surface = widthPx > 0 ? IMG_LoadSizedSVG_RW(rw, widthPx, heightPx) : IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        ++rasterCount_;
    } else {
        // A picture decoded off the frame thread is only uploaded; any other goes through the
        // budgeted decoder (a cached remote picture whose decode was let go among them).
        if (SurfacePtr prepared = PreparedPictures::take(file.string())) {
            surface = prepared.release();
        } else {
            DecodedPicture decoded = DecodedPicture::decodeFile(file);
            if (!decoded) return fail(decoded.error);
            surface = decoded.surface.release();
        }
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        if (surface) SDL_FreeSurface(surface);
        return fail(IMG_GetError());
    }
    auto texture = Texture::fromSurface(renderer_, surface, path);
    SDL_FreeSurface(surface);
    if (!texture) return fail(SDL_GetError());
    return texture;
}

Texture* TextureCache::placeholder() {
    // Made on first need and then shared by every failed path; it stays null when there is no
    // renderer.
    if (!placeholder_) placeholder_ = makePlaceholder();
    return placeholder_.get();
}

std::unique_ptr<Texture> TextureCache::makePlaceholder() {
    if (!renderer_) return nullptr;
    constexpr int kSize = 64, kCell = 8;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < kSize; ++y) {
        // pitch counts bytes and may include padding, so the row is found through a byte pointer
        // before being treated as pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Adding the cell numbers alternates the colours both ways: pixel (0, 0) is magenta, (8,
        // 0) black and (8, 8) magenta again.
        for (int x = 0; x < kSize; ++x) row[x] = ((x / kCell + y / kCell) % 2 == 0) ? magenta : black;
    }
    auto texture = Texture::fromSurface(renderer_, s, "missing-image placeholder");
    SDL_FreeSurface(s);
    if (texture) texture->markPlaceholder();
    return texture;
}

// Pointers handed out earlier end here. failed_ is kept, so a path that failed goes on giving the
// placeholder.
void TextureCache::clear() {
    textures_.clear();
    placeholder_.reset();
}

}  // namespace engine
