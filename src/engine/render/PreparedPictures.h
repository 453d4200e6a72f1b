#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "engine/render/PictureDecoder.h"

namespace engine {

// Pictures decoded away from the frame thread (a downloaded house-ad picture, decoded by its
// check), kept until the texture cache first draws their file, so that draw only uploads them.
// At most kMaxBytes of pixels are kept; the oldest go first, and a picture that went is decoded
// from its file when drawn, as any sprite is. Main thread only.
class PreparedPictures {
  public:
    static constexpr std::size_t kMaxBytes = 32u << 20;

    // The picture of this file (an absolute path, as TextureCache::resolve makes it).
    static void put(const std::string& file, SurfacePtr surface);
    // The kept picture of this file, once; null when there is none.
    static SurfacePtr take(const std::string& file);
    static std::size_t bytes();
    static void clear();

  private:
    struct Entry {
        std::string file;
        SurfacePtr surface;
    };
    static std::deque<Entry>& entries();
};

}  // namespace engine
