#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts by (file, pixel size), opened once and kept. Starts SDL_ttf for as long as it
// lives. Relative paths are looked up in the asset folder. A font that cannot be opened logs one
// error and gives null, so the text is simply not drawn.
class FontCache {
  public:
    static constexpr const char* kRegular = "fonts/DejaVuSans.ttf";
    static constexpr const char* kBold = "fonts/DejaVuSans-Bold.ttf";

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool ready() const { return ready_; }
    TTF_Font* get(const std::string& path, int pixelSize);
    std::size_t openCount() const { return fonts_.size(); }

  private:
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> failed_;
};

}  // namespace engine
