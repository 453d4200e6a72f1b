#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimatorController.h"

namespace engine {

// Runs an AnimatorController on its object: parameters set by game code, one current state, and
// transitions checked once a frame after the frame update (at most one per frame, any-state
// transitions first, then the current state's, each list in order). A transition whose conditions
// hold fires and consumes the triggers it tested; a trigger nobody consumes stays set. Entering a
// state applies what it sets (active flags, colour, sprite, clip command) and tells the listeners.
//
// Enabling the animator (the component or its object) resets the parameters to their defaults and
// enters the default state, so a page shown again starts its animation from the top — unless
// keepStateOnDisable is set, which keeps both across a disable.
class Animator : public Component {
  public:
    using ListenerId = std::uint64_t;
    using StateListener = std::function<void(Animator&, const std::string& state)>;

    AnimatorController controller;
    // Exit times count unscaled time (a paused game's pages still animate).
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    // Unknown names (or the wrong type) log a warning and change nothing; getters then give 0.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const { return controller.parameter(name) != nullptr; }

    // Empty before the animator first runs.
    const std::string& currentState() const;
    bool isInState(std::string_view name) const { return currentState() == name; }
    // Seconds in the current state (game or unscaled time, as set).
    double stateTime() const { return stateTime_; }
    // Jumps to a state now and applies it. False when there is no such state.
    bool play(std::string_view state);
    // Checks the transitions now (the frame does this after the update); true if one fired.
    bool evaluate();

    ListenerId addStateListener(StateListener listener);
    void removeStateListener(ListenerId id);

  protected:
    void onEnable() override;
    void onLateUpdate(float dt) override;

  private:
    float* value(std::string_view name, AnimatorParameterType type, bool warn);
    const float* value(std::string_view name) const;
    void ensureValues();
    void resetParameters();
    void enter(int state);
    bool holds(const AnimatorTransition& t) const;

    std::vector<float> values_;
    int current_ = -1;
    double stateTime_ = 0;
    bool started_ = false;
    std::vector<std::pair<ListenerId, StateListener>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
