/*
 * Turns normalised time into eased progress and translates between curve ids and their text names.
 * A call to ease() settles both ends itself and hands only times strictly between 0 and 1 to the
 * curve formulas, some of which are defined only in that range. Names sit in a table indexed by
 * the enum's value, so naming an ease is an array read, while parsing folds both sides to one
 * spelling and scans the table. No state is kept between calls.
 */
#include "engine/tween/Easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42 before it climbs
// to 1. InOutBack uses the larger kBackInOut, as each of its halves is scaled to half the height.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float outBounce(float t) {
    // Four parabolic hops; the first lands on 1 at t = 1 / 2.75.
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    // Each later hop shifts t to its own centre and adds its lowest height, so neighbouring hops
    // meet at 1. This one ends 0.5 / 2.75 from its centre, which gives 0.25 + 0.75 = 1.
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// In, out and in-out of t^n.
float inPow(float t, int n) {
    return power(t, n);
}
// The in curve turned half a circle about the middle: for n = 2, t = 0.25 gives 1 - 0.75 * 0.75 =
// 0.4375.
float outPow(float t, int n) {
    return 1 - power(1 - t, n);
}
float inOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the first gives 4 * 0.125 =
    // 0.5 and the second 1 - 1 / 2 = 0.5.
    return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

float curve(Ease e, float t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return inPow(t, 2);
        case Ease::OutQuad:
            return outPow(t, 2);
        case Ease::InOutQuad:
            return inOutPow(t, 2);
        case Ease::InCubic:
            return inPow(t, 3);
        case Ease::OutCubic:
            return outPow(t, 3);
        case Ease::InOutCubic:
            return inOutPow(t, 3);
        case Ease::InQuart:
            return inPow(t, 4);
        case Ease::OutQuart:
            return outPow(t, 4);
        case Ease::InOutQuart:
            return inOutPow(t, 4);
        case Ease::InQuint:
            return inPow(t, 5);
        case Ease::OutQuint:
            return outPow(t, 5);
        case Ease::InOutQuint:
            return inOutPow(t, 5);
        case Ease::InExpo:
            // At t = 0 this formula gives 2^-10, about 0.001, and OutExpo misses 1 by as much at
            // the other end; the checks in ease() supply the exact values.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) return (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            // The offset 10.75 puts the sine at -1 when t = 1, so the leading minus brings the
            // curve to 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // Shared by both halves: at t = 0.5 the angle is -pi / 2, so s is -1 and either
            // formula gives 0.5.
            const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                            : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        // The fractional exponent needs 1 - t to be non-negative, or the result is NaN; the range
        // check in ease() ensures it.
        case Ease::Spring: {
            // A sine whose frequency rises with t, damped by (1-t)^2.2, on top of a ramp that starts
            // 2.2 times steeper: it passes 1 early, swings around it and settles.
            const float swing = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t;
            return swing * (1 + 1.2f * (1 - t));
        }
    }
    // Reached only by a number cast to Ease that matches no case; it runs linear, in line with the
    // name easeName() gives it.
    return t;
}

// Indexed by int(Ease), so the order must match the enum's declaration; a new ease needs its name
// at the same position.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce", "Spring",
};

// Lower case without separators, so "out-back", "Out_Back" and "OutBack" compare equal.
std::string folded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold.
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ')
            out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

// A NaN time fails the first comparison too and gives 0, so it never reaches a curve.
float ease(Ease e, float t) {
    // The ends are exact whatever the curve's rounding, so finished tweens land on their values.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return curve(e, t);
}

std::string_view easeName(Ease e) {
    const int i = int(e);
    return i >= 0 && i < kEaseCount ? kNames[std::size_t(i)] : std::string_view("Linear");
}

std::optional<Ease> parseEase(std::string_view name) {
    std::string key = folded(name);
    // Only a longer key loses the prefix: "easeOutBack" becomes "outback", while a bare "ease"
    // stays whole and matches no name.
    if (key.size() > 4 && key.rfind("ease", 0) == 0) key.erase(0, 4);
    if (key.empty()) return std::nullopt;
    for (int i = 0; i < kEaseCount; ++i)
        if (folded(kNames[std::size_t(i)]) == key) return Ease(i);
    return std::nullopt;
}

std::array<Ease, kEaseCount> allEases() {
    std::array<Ease, kEaseCount> out{};
    for (int i = 0; i < kEaseCount; ++i) out[std::size_t(i)] = Ease(i);
    return out;
}

}  // namespace engine
