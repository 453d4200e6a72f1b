/*
 * Hands the whole motion to one endless tween at start; the Yoyo loop plays every second pass
 * backwards.
 */
#include "levelplay/PingPongMove.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void PingPongMove::onStart() {
    engine()
        .tweens()
        .moveX(&gameObject(), endVal, duration)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
