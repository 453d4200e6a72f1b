#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/render/PictureDecoder.h"

namespace game {

// A house-ad picture that arrived from the network: checked, then kept as a file in the cache
// folder so the engine's sprites draw it by path like any other image.
struct RemotePicture {
    std::string file;  // absolute path; use as an Image's or SpriteRenderer's sprite
    int width = 0;
    int height = 0;
    engine::Vec2 pivot{0.5f, 0.5f};  // (0,0) = lower left, as the more-games tiles want

    // Largest side accepted; a bigger picture is refused before it is decoded.
    static constexpr int kMaxSide = 2048;

    // PNG or JPEG bytes with a sane size that decode within engine::PictureBudget's scans and
    // time: the picture's width and height, or an error text. It decodes the whole picture, so it
    // is meant for the download's own thread (HttpClient::FileCheck), never a frame.
    struct Probe {
        bool ok = false;
        int width = 0, height = 0;
        std::string extension;  // ".png" / ".jpg"
        std::string error;
        engine::SurfacePtr surface;  // the decoded picture, when asked to keep it
    };
    // `cancelled`, when set from another thread, stops the decode early (its owner is going).
    static Probe probe(std::string_view bytes, bool keepSurface = false,
                       const std::atomic<bool>* cancelled = nullptr);
    static Probe probeFile(const std::string& file, bool keepSurface = false,
                           const std::atomic<bool>* cancelled = nullptr);
};

using RemotePicturePtr = std::shared_ptr<const RemotePicture>;

}  // namespace game
