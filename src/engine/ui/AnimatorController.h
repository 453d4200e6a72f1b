#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

// How a condition tests its parameter: If / IfNot test a bool or a trigger; the others compare an int
// or float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty or "*": from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Seconds the source state must have run before the transition may fire; negative: no wait.
    float exitTime = -1;
    // Only for any-state transitions: may re-enter the state it is already in.
    bool canTransitionToSelf = false;

    bool fromAnyState() const { return from.empty() || from == "*"; }
};

// An object the state switches on or off, by path below the animator's object ("" = the object).
struct AnimatorActiveSwitch {
    std::string path;
    bool active = true;
};

// A named state and what entering it does to the object.
struct AnimatorState {
    std::string name;
    std::vector<AnimatorActiveSwitch> setActive;
    std::optional<Color> color;  // set on the first colourable component of colorPath's object
    std::string colorPath;
    std::optional<std::string> sprite;  // set on the image of spritePath's object
    std::string spritePath;
    // A command (usually a tween clip) run on entry with the animator's object as the source.
    std::string clip;
    std::string clipArgument;
};

// The data of a state machine, shared by every animator that uses it. JSON form:
//
//   { "parameters": [ {"name": "Happy", "type": "bool", "default": false},
//                     {"name": "in", "type": "trigger"}, {"name": "n", "type": "int"} ],
//     "default": "Idle",
//     "states": [ {"name": "Idle"},
//                 {"name": "On", "setActive": {"Knob/On": true, "Knob/Off": false},
//                  "color": [1, 1, 1, 1], "colorPath": "Knob", "sprite": "sprites/on.svg",
//                  "clip": "PopIn", "clipArgument": "0.3"} ],
//     "transitions": [ {"from": "Idle", "to": "On", "when": [{"param": "Happy", "mode": "if"}]},
//                      {"from": "*", "to": "Idle", "when": [{"param": "n", "mode": "greater", "value": 2}],
//                       "exitTime": 0.5} ] }
//
// Modes: if, ifNot, greater, less, equals, notEqual ("if" when left out).
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    const AnimatorParameter* parameter(std::string_view name) const;
    int stateIndex(std::string_view name) const;  // -1 when unknown

    // Every inconsistency: unknown states or parameters, a mode that does not fit the parameter's
    // type, a transition that would fire every frame. Empty when the machine is sound.
    std::vector<std::string> validate() const;

    // Strict reading: an unknown key, a wrong type or an inconsistency is an error (in `error`,
    // naming the entry), and `out` is left untouched.
    static bool fromJson(const nlohmann::json& json, AnimatorController& out, std::string& error);
    // Reads a JSON file (relative paths from the asset folder); errors start with the file name.
    static bool load(const std::filesystem::path& file, AnimatorController& out, std::string& error);
};

}  // namespace engine
