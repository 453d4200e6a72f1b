/*
 * Small value type for 2D float maths, with scalar and component operators plus length, direction
 * and rotation helpers. Everything works on copies except the compound assignments, and what needs
 * no square root or trigonometry is constexpr. Angles are passed in degrees and converted to
 * radians inside.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    // Lengths up to 1e-9 give the zero vector, so a zero input never divides by zero. (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    Vec2 normalized() const {
        float l = length();
        return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The sign tells the turn from a to b: (1, 0) with (0, 1) gives 1, swapped it gives -1.
    static constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Component-wise product, for scales.
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // Rotates by an angle in degrees, counter-clockwise.
    Vec2 rotated(float degrees) const {
        float r = degrees * 3.14159265358979f / 180.0f;
        float c = std::cos(r), s = std::sin(r);
        // Both components read the old x and y. (1, 0) by 90 degrees gives about (0, 1).
        return {x * c - y * s, x * s + y * c};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

}  // namespace engine
