/*
 * Steps a small state machine and applies each state's effects to the object and its children.
 * Parameter values of every type live as floats in values_, parallel to the controller's parameter
 * list. Each late update adds the frame's time to the state clock and then looks for one
 * transition that holds; a match clears its triggers and enters the target. Enabling, play() and
 * transitions all go through enter(), which records the new state before it runs any outside code,
 * so callbacks already see it as current.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Values are matched to parameters by index, and the size is the only sign of a change: when the
// parameter count differs, every value goes back to its default, not just the new ones.
void Animator::ensureValues() {
    if (values_.size() == controller.parameters.size()) return;
    values_.resize(controller.parameters.size());
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = controller.parameters[i].defaultValue;
}

void Animator::resetParameters() {
    // Emptying the list first makes the sizes differ, which is what triggers the refill.
    values_.clear();
    ensureValues();
}

// The pointer leads into values_ and is good only until that list is resized, so callers write
// through it at once. A name found with another type counts as not found.
float* Animator::value(std::string_view name, AnimatorParameterType type, bool warn) {
    ensureValues();
    for (std::size_t i = 0; i < controller.parameters.size(); ++i) {
        const AnimatorParameter& p = controller.parameters[i];
        if (p.name != name) continue;
        if (p.type == type) return &values_[i];
        break;
    }
    if (warn)
        logWarning("animator on ", objectPath(gameObject()), ": no parameter '", name, "' of that type");
    return nullptr;
}

// Being const, this cannot fill values_, so it checks both sizes and returns null before the first
// fill; the getters then fall back to the parameter's default. The type is not checked:
// getInteger() on a Float holding 2.6 gives 3.
const float* Animator::value(std::string_view name) const {
    for (std::size_t i = 0; i < controller.parameters.size() && i < values_.size(); ++i)
        if (controller.parameters[i].name == name) return &values_[i];
    return nullptr;
}

void Animator::setBool(std::string_view name, bool v) {
    if (float* f = value(name, AnimatorParameterType::Bool, true)) *f = v ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
    const float* f = value(name);
    if (f) return *f != 0;
    const AnimatorParameter* p = controller.parameter(name);
    return p && p->defaultValue != 0;
}
void Animator::setTrigger(std::string_view name) {
    if (float* f = value(name, AnimatorParameterType::Trigger, true)) *f = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (float* f = value(name, AnimatorParameterType::Trigger, true)) *f = 0;
}
bool Animator::isTriggerSet(std::string_view name) const {
    return getBool(name);
}
void Animator::setInteger(std::string_view name, int v) {
    // Stored as a float, so whole numbers are exact only up to 16777216 in size.
    if (float* f = value(name, AnimatorParameterType::Int, true)) *f = float(v);
}
int Animator::getInteger(std::string_view name) const {
    const float* f = value(name);
    if (f) return int(std::lround(*f));
    const AnimatorParameter* p = controller.parameter(name);
    return p ? int(std::lround(p->defaultValue)) : 0;
}
void Animator::setFloat(std::string_view name, float v) {
    if (float* f = value(name, AnimatorParameterType::Float, true)) *f = v;
}
float Animator::getFloat(std::string_view name) const {
    const float* f = value(name);
    if (f) return *f;
    const AnimatorParameter* p = controller.parameter(name);
    return p ? p->defaultValue : 0;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    // The controller is public and may have lost states since the last entry, hence the upper
    // check. The shared empty string gives the returned reference something to point at.
    if (current_ < 0 || current_ >= int(controller.states.size())) return none;
    return controller.states[std::size_t(current_)].name;
}

bool Animator::play(std::string_view state) {
    const int i = controller.stateIndex(state);
    if (i < 0) {
        logWarning("animator on ", objectPath(gameObject()), ": no state '", state, "'");
        return false;
    }
    ensureValues();
    // Marks the animator as started, so with keepStateOnDisable a later enable keeps this state
    // instead of entering the default one.
    started_ = true;
    enter(i);
    return true;
}

void Animator::onEnable() {
    if (started_ && keepStateOnDisable && current_ >= 0) return;
    // Runs before enter(), so parameters that a listener sets on entry are not wiped.
    resetParameters();
    started_ = true;
    // With no default named, the first state is used. A controller without states fails the range
    // check below and stays idle, without a warning.
    int first = controller.defaultState.empty() ? 0 : controller.stateIndex(controller.defaultState);
    if (first < 0 || first >= int(controller.states.size())) {
        if (!controller.states.empty())
            logWarning("animator on ", objectPath(gameObject()), ": no default state '",
                       controller.defaultState, "'");
        current_ = -1;
        return;
    }
    enter(first);
}

void Animator::onLateUpdate(float dt) {
    // Time is added before the check, so an exit time reached during this frame fires in this
    // frame.
    stateTime_ += unscaledTime ? engine().clock().unscaledDeltaTime() : dt;
    evaluate();
}

bool Animator::holds(const AnimatorTransition& t) const {
    // A negative exit time means none. The small margin absorbs rounding in the summed frame
    // times: 0.9999995 seconds still satisfies an exit time of 1.
    if (t.exitTime >= 0 && stateTime_ + 1e-6 < t.exitTime) return false;
    // All conditions must hold, and an unknown parameter fails the transition. With no conditions,
    // the exit time alone decides.
    for (const AnimatorCondition& c : t.conditions) {
        const float* v = value(c.parameter);
        if (!v) return false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (*v == 0) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (*v != 0) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(*v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(*v < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (*v != c.threshold) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (*v == c.threshold) return false;
                break;
        }
    }
    return true;
}

bool Animator::evaluate() {
    ensureValues();
    if (current_ < 0) return false;
    const std::string& here = controller.states[std::size_t(current_)].name;
    const AnimatorTransition* chosen = nullptr;
    // Pass 0 looks at any-state transitions, pass 1 at those leaving the current state, so an
    // any-state match wins wherever it stands in the list.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : controller.transitions) {
            if (t.fromAnyState() != (pass == 0)) continue;
            if (pass == 1 && t.from != here) continue;
            // Without this, an any-state transition whose condition stays true would enter its own
            // target again every frame and keep restarting its clock.
            if (pass == 0 && t.to == here && !t.canTransitionToSelf) continue;
            if (holds(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return false;
    const int target = controller.stateIndex(chosen->to);
    // Leaves before the triggers are cleared, so a transition to an unknown state consumes
    // nothing.
    if (target < 0) return false;
    // Triggers are cleared before enter(), so one that a listener sets again on entry survives for
    // the next check. It also means chosen, a pointer into the controller's list, is no longer
    // needed once callbacks may edit that list.
    for (const AnimatorCondition& c : chosen->conditions) {
        const AnimatorParameter* p = controller.parameter(c.parameter);
        if (p && p->type == AnimatorParameterType::Trigger)
            if (float* f = value(c.parameter, AnimatorParameterType::Trigger, false)) *f = 0;
    }
    enter(target);
    return true;
}

void Animator::enter(int index) {
    current_ = index;
    stateTime_ = 0;
    // A copy: listeners and clips may edit the controller.
    const AnimatorState state = controller.states[std::size_t(index)];
    GameObject& self = gameObject();
    auto find = [&](const std::string& path) -> GameObject* {
        GameObject* o = path.empty() ? &self : self.findChild(path);
        if (!o)
            logWarning("animator on ", objectPath(self), " state '", state.name, "': no object '", path, "'");
        return o;
    };
    // Switches run in list order, so the last one for a path wins. A path that finds nothing is
    // logged and skipped, and the rest of the state still applies.
    for (const AnimatorActiveSwitch& s : state.setActive)
        if (GameObject* o = find(s.path)) o->setActive(s.active);
    if (state.color)
        if (GameObject* o = find(state.colorPath)) {
            // Takes the first component that also implements Colorable; an object without one is
            // passed over silently, unlike a missing image below.
            Colorable* target = nullptr;
            for (const auto& c : o->components())
                if ((target = dynamic_cast<Colorable*>(c.get()))) break;
            if (target) target->setColor(*state.color);
        }
    if (state.sprite)
        if (GameObject* o = find(state.spritePath)) {
            if (Image* image = o->getComponent<Image>())
                image->sprite = *state.sprite;
            else
                logWarning("animator on ", objectPath(self), " state '", state.name,
                           "': no image to take the sprite");
        }
    if (!state.clip.empty()) {
        CommandBinding b{state.clip, state.clipArgument, {}};
        if (UiSystem* ui = UiSystem::of(engine()))
            ui->commands().run(b, &self);
        else
            logError("animator on ", objectPath(self), " plays '", state.clip, "' but there is no UI system");
    }
    // Iterates over a copy because a listener may add or remove listeners, which would invalidate
    // the loop. One added during the calls is first told of a later entry; one removed during them
    // is still called this time.
    const auto calls = listeners_;
    for (const auto& [id, call] : calls)
        if (call) call(*this, state.name);
}

Animator::ListenerId Animator::addStateListener(StateListener listener) {
    // Ids count up and are not reused, so removing an old id again cannot hit a newer listener.
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Animator::removeStateListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
