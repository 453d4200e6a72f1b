/*
 * Decodes an image file into a flat array of packed colours and measures it for tests. load()
 * fills the array; canvas-based queries scale their coordinates to the picture's size before
 * indexing it, while shares and the mean walk it directly. Tolerant matching goes through
 * nearColour().
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace testing_support {

// The limit is inclusive: 0x101010 and 0x161010 match at tolerance 6 but not at 5.
bool nearColour(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
    return true;
}

int colourDistance(std::uint32_t a, std::uint32_t b) {
    return std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(blue(a) - blue(b));
}

Picture Picture::load(const std::filesystem::path& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return p;
    // RGBA32 puts the bytes in R, G, B, A order on any machine, so the loop can index channels
    // whatever the file's format.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.rgb.reserve(std::size_t(p.w) * std::size_t(p.h));
    for (int y = 0; y < s->h; ++y) {
        // Rows advance by pitch, which may exceed 4 * w when SDL pads them.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.rgb.push_back(std::uint32_t(row[4 * x]) << 16 | std::uint32_t(row[4 * x + 1]) << 8 |
                            row[4 * x + 2]);
    }
    SDL_FreeSurface(s);
    return p;
}

std::uint32_t Picture::atCanvas(float x, float y) const {
    const int px = std::clamp(int(x / float(kCanvasWidth) * float(w)), 0, w - 1);
    const int py = std::clamp(int(y / float(kCanvasHeight) * float(h)), 0, h - 1);
    return at(px, py);
}

double Picture::shareOf(std::uint32_t colour, int tolerance) const {
    if (rgb.empty()) return 0;
    std::size_t n = 0;
    for (std::uint32_t c : rgb) n += nearColour(c, colour, tolerance);
    return double(n) / double(rgb.size());
}

int Picture::countIn(std::uint32_t colour, int x0, int y0, int x1, int y1, int tolerance) const {
    int n = 0;
    // The far end is excluded: in a 540-wide picture, x 100 to 200 covers columns 50 to 99. at()
    // checks no bounds, so the box must lie within the canvas.
    for (int y = y0 * h / kCanvasHeight; y < y1 * h / kCanvasHeight; ++y)
        for (int x = x0 * w / kCanvasWidth; x < x1 * w / kCanvasWidth; ++x)
            n += nearColour(at(x, y), colour, tolerance);
    return n;
}

std::size_t Picture::coloursAround(float x, float y, float half, float spacing) const {
    std::set<std::uint32_t> seen;
    // Half 12 with spacing 6 gives five offsets per axis, so 25 samples.
    for (float dy = -half; dy <= half; dy += spacing)
        for (float dx = -half; dx <= half; dx += spacing) seen.insert(atCanvas(x + dx, y + dy));
    return seen.size();
}

double Picture::differingShare(const Picture& other, int tolerance) const {
    // Pixels pair up by index; if either picture is empty the share is 0.
    const std::size_t n = std::min(rgb.size(), other.rgb.size());
    if (n == 0) return 0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < n; ++i) differ += !nearColour(rgb[i], other.rgb[i], tolerance);
    return double(differ) / double(n);
}

Picture::Mean Picture::mean() const {
    Mean m;
    if (rgb.empty()) return m;
    for (std::uint32_t c : rgb) {
        m.r += red(c);
        m.g += green(c);
        m.b += blue(c);
    }
    const double n = double(rgb.size());
    return {m.r / n, m.g / n, m.b / n};
}

}  // namespace testing_support
