#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// What a particle effect emits and how its particles live, as a designer tunes it. Units are world
// units and seconds of game time; angles are degrees, counter-clockwise from +x.
struct ParticleTemplate {
    struct SizeKey {
        float t;      // 0..1 over a particle's life
        float value;  // multiplies the start size
    };
    struct ColorKey {
        float t;
        Color color;
    };

    std::string name = "Particles";
    // One cycle: a burst at its start, then `rate` particles a second until `duration` is over.
    // Looping effects start a new cycle each time one ends, until stopped.
    float duration = 1;
    bool looping = false;
    int burstCount = 10;
    float rate = 0;
    int maxParticles = 256;

    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 2;
    float direction = 90;  // the middle of the cone
    float spread = 360;    // the cone's full width
    float emitRadius = 0;  // particles start anywhere in this disc around the effect
    Vec2 gravity{0, 0};    // world units / s^2
    float drag = 0;        // fraction of speed lost per second

    float sizeMin = 0.2f, sizeMax = 0.2f;  // start diameter
    std::vector<SizeKey> sizeOverLife{{0, 1}, {1, 1}};
    std::vector<ColorKey> colorOverLife{{0, Color::white()}, {1, Color::white()}};
    float spinMin = 0, spinMax = 0;  // degrees per second, sprites only

    std::string sprite;  // drawn for each particle; empty = a filled disc

    bool playOnStart = true;
    // The effect's object is destroyed once it has played and its last particle has died.
    bool destroyWhenDone = false;

    float sizeAt(float t) const;
    Color colorAt(float t) const;
    // Longest a played effect can take to finish (infinite when looping).
    float longestRun() const;
};

}  // namespace engine
