#pragma once
#include <optional>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Collider;
class Engine;
class GameObject;
class Input;
}  // namespace engine

namespace game {

// What the three pin kinds share: the press on the pin, and what a pin does once the player has
// acted on it (the hint is done, the pin clip plays).
struct PinTouch {
    // The pin's tag; a touched object without it is not a pin.
    static constexpr const char* kPinTag = "Pin";

    // The engine's input, or null when it has none.
    static engine::Input* input(engine::Engine& engine);
    // The world point under the pointer on the frame the primary pointer went down; nothing on
    // other frames, for a press that landed on UI (a button, a panel, an ad over the level), or
    // without input or a main camera.
    static std::optional<engine::Vec2> pressedWorldPoint(engine::Engine& engine);
    // The pointer belongs to the UI now: it is over UI that takes taps, its press began on UI, or
    // a screen over the level has taken the input. False without a UI system.
    static bool pointerOnUi(engine::Engine& engine);
    // The frontmost collider at the point, or null.
    static engine::Collider* frontmostAt(engine::Engine& engine, engine::Vec2 point);
    // The object a point query reports for a collider: its body's object when it has one (so a
    // pin drawn from child shapes counts as the pin), else its own.
    static bool hits(const engine::Collider* collider, const engine::GameObject& pin);
    // Hint finished and the pin clip, each skipped when its owner is missing.
    static void acted();
    // The player's finger moved a pin (not a pin that follows a linked one): a short buzz.
    static void touched();
    static void finishHelp();
    // "(x, y)" with two decimals, for log lines.
    static std::string format(engine::Vec2 v);
};

}  // namespace game
