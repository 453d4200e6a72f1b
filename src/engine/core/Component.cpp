/*
 * Links a component to its surroundings: accessors go through the owning object to the world and
 * engine, enable changes are reported to the world, and timed work is forwarded to the engine's
 * scheduler with the component as its owner. The accessors and the cancelling calls need a
 * component that is already attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
Engine& Component::engine() const {
    return object_->world().engine();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attachment there is no world to tell, so just the flag changes.
    if (object_) object_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // Tests enabledState_ rather than enabled_, so the result can be false while enabled_ is true,
    // as on an inactive object.
    return enabledState_ && !destroyed_ && !destroyQueued_;
}

// A component may start sequences from onCreate on (its object active, itself enabled); one that is
// disabled, inactive or destroyed cannot, as its sequences would be stopped at once anyway.
bool Component::canSchedule() const {
    return enabled_ && !destroyed_ && !destroyQueued_ && object_ && object_->activeInHierarchy();
}

void Component::startCoroutine(Task task) {
    // The task is dropped without an error when the component cannot schedule.
    if (!canSchedule()) return;
    engine().scheduler().start(*this, std::move(task));
}

void Component::stopAllCoroutines() {
    engine().scheduler().stopAll(*this);
}

void Component::invoke(const std::string& name, double delaySeconds, std::function<void()> call) {
    if (!canSchedule()) return;
    engine().scheduler().invoke(*this, name, delaySeconds, -1, std::move(call));
}

void Component::invokeRepeating(const std::string& name, double delaySeconds, double interval,
                                std::function<void()> call) {
    if (!canSchedule()) return;
    engine().scheduler().invoke(*this, name, delaySeconds, interval, std::move(call));
}

void Component::cancelInvoke(const std::string& name) {
    engine().scheduler().cancelInvoke(*this, name);
}
void Component::cancelAllInvokes() {
    engine().scheduler().cancelAllInvokes(*this);
}
bool Component::isInvoking(const std::string& name) const {
    return engine().scheduler().isInvoking(*this, name);
}

}  // namespace engine
