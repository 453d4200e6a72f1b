/*
 * Polls the pointer each frame and toggles the bar when a press lands on one of its own colliders.
 * Targets derive from the position stored at start, so tapping mid-slide causes no drift.
 */
#include "engine/demo/SlidingBar.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void SlidingBar::onStart() {
    start_ = transform().position();
}

void SlidingBar::onUpdate(float) {
    Input* input = engine().system<Input>();
    PhysicsWorld* physics = engine().system<PhysicsWorld>();
    Camera* camera = Camera::main();
    if (!input || !physics || !camera || !input->pointerWentDown()) return;
    Vec2 world = camera->canvasToWorld(input->pointerPosition());
    bool hit = false;
    for (Collider* c : physics->overlapPointAll(world))
        if (&c->gameObject() == &gameObject()) hit = true;
    if (!hit) return;
    open_ = !open_;
    ++taps_;
    // The previous slide must end first, or two tweens would move the bar at once.
    engine().tweens().killTweensOf(&gameObject());
    engine().tweens().move(&gameObject(), open_ ? start_ + offset : start_, seconds).setEase(Ease::OutQuad);
}

}  // namespace engine
