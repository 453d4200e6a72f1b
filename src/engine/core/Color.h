/*
 * Holds a float colour, blends it, converts it to and from 8-bit channels, and declares an
 * interface for reading and changing an object's colour. Channels outside 0..1 are stored as given
 * and clamped only on conversion to bytes.
 */
#pragma once
#include <cstdint>

namespace engine {

// Linear 0..1 colour with alpha, as designers set it in content.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // t is not clamped, so values outside 0..1 extrapolate: from 0 to 1 with t = 1.5 gives 1.5.
    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    std::uint8_t r8() const { return toByte(r); }
    std::uint8_t g8() const { return toByte(g); }
    std::uint8_t b8() const { return toByte(b); }
    std::uint8_t a8() const { return toByte(a); }

  private:
    static std::uint8_t toByte(float v) {
        // Clamped first because an out-of-range float has no defined conversion to an 8-bit
        // integer. Adding 0.5 then rounds to nearest: 0.5 becomes 127.5, then 128.
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return std::uint8_t(v * 255.0f + 0.5f);
    }
};

// Anything whose colour a tween or an effect may change (sprites, images, texts).
class Colorable {
  public:
    virtual ~Colorable() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

}  // namespace engine
