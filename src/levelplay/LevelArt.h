#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
class ShapeRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The drawn look of a level, laid over the flat shapes its map makes: walls, pins, planks and
// buttons get outlines and highlights, pins a handle at the end the player pulls, trigger buttons
// a button picture, spikes their steel, grates their bars, lava drains their pit and the drawn pipe
// its rims (DrainArt, GrateArt, PipeArt). Sprites, art-only children and draw settings only: no body or
// collider is added or changed, so a level plays exactly as before. Applying again to the same level changes
// nothing.
class LevelArt {
  public:
    static constexpr const char* kKnobName = "PinKnob";
    static constexpr const char* kGlossName = "PinKnobGloss";
    static constexpr const char* kButtonArtName = "ButtonArt";
    static constexpr const char* kGrainName = "WoodGrain";
    static constexpr const char* kPinKnob = "sprites/level/pin_knob.svg";
    static constexpr const char* kLeverKnob = "sprites/level/lever_knob.svg";
    static constexpr const char* kPathButton = "sprites/level/path_button.svg";
    static constexpr const char* kKnobGloss = "sprites/level/knob_gloss.svg";
    static constexpr const char* kTriggerButton = "sprites/level/trigger_button.svg";
    static constexpr const char* kTriggerButtonPressed = "sprites/level/trigger_button_pressed.svg";
    static constexpr const char* kWoodGrain = "sprites/level/wood_grain.svg";

    static void apply(engine::GameObject& level);

    // Where a pin's handle goes, in the pin's local units: the end of its long side that leads
    // toward `towardLocal` (a pull pin's way out; a lever's end away from its pivot).
    static engine::Vec2 knobEnd(const engine::ShapeRenderer& shape, engine::Vec2 towardLocal);

    // A child of that name, made once: applying again finds it and only places it.
    static engine::GameObject& child(engine::GameObject& parent, const std::string& name);
    static engine::SpriteRenderer* childSprite(engine::GameObject& parent, const std::string& name,
                                               const std::string& picture);

    static engine::Color darker(engine::Color c, float keep);
    static engine::Color lighter(engine::Color c, float towardWhite);
};

}  // namespace game
