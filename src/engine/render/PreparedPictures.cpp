/*
 * Holds decoded surfaces in one static queue, oldest first, looked up by file path. put appends
 * and then drops from the front until the pixel total fits; take moves a surface out and erases
 * its entry, so a picture is handed out once.
 */
#include "engine/render/PreparedPictures.h"

#include <algorithm>

namespace engine {

namespace {

std::size_t sizeOf(const SDL_Surface& s) {
    return std::size_t(s.pitch) * std::size_t(s.h);
}

}  // namespace

std::deque<PreparedPictures::Entry>& PreparedPictures::entries() {
    static std::deque<Entry> kept;
    return kept;
}

void PreparedPictures::put(const std::string& file, SurfacePtr surface) {
    take(file);  // a newer picture of the same file replaces the older
    // The older picture is already gone by now, even if the new one is refused. One that is too
    // big alone would otherwise push out everything else first.
    if (!surface || sizeOf(*surface) > kMaxBytes) return;
    auto& kept = entries();
    kept.push_back({file, std::move(surface)});
    while (bytes() > kMaxBytes) kept.pop_front();
}

SurfacePtr PreparedPictures::take(const std::string& file) {
    auto& kept = entries();
    auto it = std::find_if(kept.begin(), kept.end(), [&](const Entry& e) { return e.file == file; });
    if (it == kept.end()) return nullptr;
    SurfacePtr surface = std::move(it->surface);
    kept.erase(it);
    return surface;
}

std::size_t PreparedPictures::bytes() {
    std::size_t total = 0;
    // No entry holds a null surface: put refuses one, and take erases the entry it moved from.
    for (const Entry& e : entries()) total += sizeOf(*e.surface);
    return total;
}

void PreparedPictures::clear() {
    entries().clear();
}

}  // namespace engine
