/*
 * Each call looks the tween up afresh through tween() and does nothing when that gives null, so no
 * handle keeps a Tween pointer.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Tween* TweenHandle::tween() const {
    // The token is checked before the lookup, since system_ dangles once the system is gone.
    if (!system_ || systemAlive_.expired()) return nullptr;
    Tween* t = system_->find(slot_, generation_);
    return t && t->alive() ? t : nullptr;
}

bool TweenHandle::isActive() const {
    return tween() != nullptr;
}

bool TweenHandle::isPaused() const {
    Tween* t = tween();
    return t && t->paused_;
}

void TweenHandle::kill(bool complete) {
    if (Tween* t = tween()) system_->end(*t, complete);
}

void TweenHandle::pause() {
    if (Tween* t = tween()) t->paused_ = true;
}

void TweenHandle::resume() {
    if (Tween* t = tween()) t->paused_ = false;
}

}  // namespace engine
