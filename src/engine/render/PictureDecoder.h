#pragma once
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How much work one picture may take. A progressive JPEG can hold any number of scans, and each
// costs a pass over the whole picture even when it is empty, so a small hostile file can take
// minutes; the scan count and the time are checked between rows of the decode, which stops at once.
struct PictureBudget {
    // Real progressive JPEGs have about ten scans (libjpeg's own script writes 10).
    int maxScans = 100;
    std::chrono::milliseconds maxTime{2000};
    // Set from another thread to give up early (the owner is going away).
    const std::atomic<bool>* cancelled = nullptr;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A PNG or JPEG decoded to a surface, or why not. JPEGs go through libjpeg directly so the budget
// can stop them; other kinds through SDL_image. Safe to call from any thread.
struct DecodedPicture {
    SurfacePtr surface;
    std::string error;  // empty when decoded
    int scans = 0;      // JPEG scans read
    explicit operator bool() const { return surface != nullptr; }

    static DecodedPicture decode(std::string_view bytes, const PictureBudget& budget = {});
    static DecodedPicture decodeFile(const std::filesystem::path& file, const PictureBudget& budget = {});
    static bool isJpeg(std::string_view bytes);
};

}  // namespace engine
