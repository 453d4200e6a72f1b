/*
 * Answers what a particle looks like at a given fraction of its life, and how long an effect can
 * run. Size and colour share one key search and differ only in their fallback and in how they
 * blend two values.
 */
#include "engine/render/ParticleTemplate.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Keys are expected in increasing t; before the first and after the last the end value holds.
template <class Key, class Value, class Get, class Lerp>
Value evaluate(const std::vector<Key>& keys, float t, Value fallback, Get get, Lerp lerp) {
    // Without keys the fallback applies: size factor 1 or white.
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            // With size keys 1 at t = 0 and 0 at t = 1, t = 0.25 gives 0.75. Keys closer than 1e-6
            // leave no usable span to divide by, so the later value is taken.
            float f = span > 1e-6f ? (t - keys[i - 1].t) / span : 1.0f;
            return lerp(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}

}  // namespace

float ParticleTemplate::sizeAt(float t) const {
    return evaluate(
        sizeOverLife, t, 1.0f, [](const SizeKey& k) { return k.value; },
        [](float a, float b, float f) { return a + (b - a) * f; });
}

Color ParticleTemplate::colorAt(float t) const {
    return evaluate(
        colorOverLife, t, Color::white(), [](const ColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::lerp(a, b, f); });
}

float ParticleTemplate::longestRun() const {
    if (looping) return std::numeric_limits<float>::infinity();
    // The last particle may be born as the cycle ends, so a full lifetime is added to it.
    return std::max(0.0f, duration) + std::max(lifetimeMin, lifetimeMax);
}

}  // namespace engine
