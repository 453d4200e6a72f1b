#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

// A screenshot read back for checks: 0xRRGGBB per pixel, row by row. Points are given in canvas
// pixels (1080 x 1920) and scaled to the picture's own size.
struct Picture {
    static constexpr int kCanvasWidth = 1080;
    static constexpr int kCanvasHeight = 1920;

    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;

    // Empty when the file is missing or not a picture.
    static Picture load(const std::filesystem::path& file);
    bool empty() const { return rgb.empty(); }

    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
    // The pixel under a canvas point (clamped to the picture).
    std::uint32_t atCanvas(float x, float y) const;

    // Share of all pixels within `tolerance` of the colour in each channel.
    double shareOf(std::uint32_t colour, int tolerance = 6) const;
    // Pixels of about this colour inside a box in canvas pixels.
    int countIn(std::uint32_t colour, int x0, int y0, int x1, int y1, int tolerance = 24) const;
    // Distinct colours on a grid (6 canvas pixels apart unless told) around a canvas point: drawn
    // art, not an empty backdrop.
    std::size_t coloursAround(float x, float y, float half, float spacing = 6) const;
    // Share of pixels that differ by more than `tolerance` in some channel; pictures of one size.
    double differingShare(const Picture& other, int tolerance = 16) const;
    // The picture's mean colour, each channel 0..255.
    struct Mean {
        double r = 0, g = 0, b = 0;
    };
    Mean mean() const;
};

// Each channel of a and b within the tolerance.
bool nearColour(std::uint32_t a, std::uint32_t b, int tolerance);
// The channels of a colour, 0..255.
inline int red(std::uint32_t c) {
    return int((c >> 16) & 0xff);
}
inline int green(std::uint32_t c) {
    return int((c >> 8) & 0xff);
}
inline int blue(std::uint32_t c) {
    return int(c & 0xff);
}
// The differences of the three channels, added up.
int colourDistance(std::uint32_t a, std::uint32_t b);

}  // namespace testing_support
