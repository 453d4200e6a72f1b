/*
 * Opens fonts on first request and owns them until the cache is destroyed, so callers must not
 * close the pointers or use them after that.
 */
#include "engine/ui/FontCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

FontCache::FontCache() {
    // SDL_ttf counts its starts, so several caches (tests, tools) may live at once.
    ready_ = TTF_Init() == 0;
    if (!ready_) logError("cannot start the font library: ", TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
    if (!ready_ || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Failures are kept by path alone: after one failed size, sizes already open still work but
    // new ones are not tried.
    if (failed_.count(path)) return nullptr;
    const std::string file = TextureCache::resolve(path).string();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        failed_[path] = true;
        logError("font '", path, "' (", file, ") cannot be opened: ", TTF_GetError());
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

}  // namespace engine
