#pragma once
#include "engine/core/Vec2.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// Where a press lands among the level's pins. A pin is its colliders and its knob, and it answers
// a press up to a reach beyond them: the pins are 48 canvas pixels thick, about 3 mm on a phone,
// and a finger needs a target near 9 mm across. Where reaches overlap the pin nearest to the press
// takes it, so one tap never acts on two pins (a linked pin still follows its own).
struct PinHitArea {
    // Every pin answers a press at least this far beyond its shapes (canvas pixels)...
    static constexpr float kReachPixels = 32;
    // ...and over at least this width across its thinnest side (canvas pixels).
    static constexpr float kMinAcrossPixels = 112;

    // The pin that takes a press at the world point, or null when none is within reach. Only
    // active pins tagged "Pin" that take a press count: a frozen puller does not.
    static engine::GameObject* pinAt(engine::Engine& engine, engine::Vec2 worldPoint);
    // The pin that takes this frame's press, or null (no press, a press on UI, nothing near).
    static engine::GameObject* pressedPin(engine::Engine& engine);
    // How far the point lies from the pin's colliders and its knob, in world units; 0 on them.
    static float distance(const engine::GameObject& pin, engine::Vec2 worldPoint);
    // How far beyond its shapes the pin answers, in world units.
    static float reach(const engine::GameObject& pin, float pixelsPerUnit);
};

}  // namespace game
