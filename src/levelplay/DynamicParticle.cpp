/*
 * Carries a particle through its states. SetState sets gravity, image and start time together,
 * onUpdate then stretches or lifts the particle and shrinks it by the time since that start, and a
 * contact with lava sends water back through SetState as gas. A change of state therefore also
 * restarts the shrinking.
 */
#include "levelplay/DynamicParticle.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
// The particle's scale follows its remaining life in steps of this size: every change of scale
// rebuilds the circle's shape and its contacts, which a reservoir of slowly shrinking particles
// would otherwise do on every physics step.
constexpr float kScaleStep = 0.01f;

// Prefers the object that holds the rigidbody, since the collision may name another one. The
// result can be null.
engine::GameObject* bodyObject(const engine::Collision& c) {
    if (c.rigidbody) return &c.rigidbody->gameObject();
    return c.gameObject;
}
}  // namespace

void DynamicParticle::onCreate() {
    if (currentState == STATES::NONE) SetState(STATES::WATER);
}

// Without a physics system the name is looked up in default settings. SetState takes a negative
// result as an unknown layer.
int DynamicParticle::gasLayer() const {
    if (auto* physics = engine().system<engine::PhysicsWorld>()) return physics->layerFromName(kGasLayerName);
    return engine::PhysicsSettings().layerFromName(kGasLayerName);
}

void DynamicParticle::SetState(STATES state) {
    if (state == currentState) return;
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    switch (state) {
        case STATES::WATER:
            if (body) body->setGravityScale(1.0f);
            break;
        case STATES::GAS: {
            // Gas gets half the life, counted from the change: 3 s becomes 1.5 s, because
            // startTime is reset below.
            particleLifeTime *= 0.5f;
            if (body) body->setGravityScale(0);
            int layer = gasLayer();
            if (layer >= 0)
                gameObject().setLayer(layer);
            else
                engine::logError("DynamicParticle: no physics layer named \"", kGasLayerName, "\"");
            break;
        }
        case STATES::LAVA:
            if (body) body->setGravityScale(0.3f);
            break;
        case STATES::NONE:
            // Returns before the shared steps, so currentState keeps its old value and no image is
            // switched.
            world().destroy(&gameObject());
            return;
    }
    currentState = state;
    startTime = engine().clock().time();
    if (body) body->setVelocity({0, 0});
    if (auto* shown = currentImage.get()) shown->setActive(false);
    const auto index = static_cast<std::size_t>(state);
    // A state without an entry in the list leaves the reference empty, and no image is shown.
    currentImage = index < particleImages.size() ? particleImages[index] : engine::Ref<engine::GameObject>();
    if (auto* shown = currentImage.get()) shown->setActive(true);
}

void DynamicParticle::stretchImage(engine::Rigidbody* body) {
    auto* image = currentImage.get();
    if (!image || !body) return;
    // The vertical speed stretches the depth axis, which a flat image does not have: only
    // sideways motion stretches the drop.
    const float vx = body->velocity().x;
    // A sideways speed of 15 gives 1 + 15/30 = 1.5 times the width; the sign does not matter.
    image->transform().setLocalScale({1 + std::fabs(vx) / kStretchSpeed, 1});
}

bool DynamicParticle::shrink() {
    // The share of life left is the scale: 0.75 s into a 3 s life gives 0.75.
    const float s = 1 - static_cast<float>(engine().clock().time() - startTime) / particleLifeTime;
    // Written as a negation so that NaN, from 0/0 with a zero lifetime, also ends the particle.
    if (!(s > 0)) {
        world().destroy(&gameObject());
        return false;
    }
    // The negative starting value forces the first scale through whatever its size.
    if (appliedScale_ < 0 || std::fabs(s - appliedScale_) >= kScaleStep) {
        appliedScale_ = s;
        transform().setLocalScale({s, s});
    }
    return true;
}

void DynamicParticle::onUpdate(float) {
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    switch (currentState) {
        case STATES::WATER:
        case STATES::LAVA:
            stretchImage(body);
            shrink();
            break;
        case STATES::GAS:
            if (body && body->velocity().y < kGasTopSpeed) body->addForce({0, GAS_FLOATABILITY});
            shrink();
            break;
        case STATES::NONE:
            break;
    }
}

// Only the water side reacts; a lava particle leaves at the first test and stays lava.
void DynamicParticle::onCollisionEnter(const engine::Collision& collision) {
    if (currentState != STATES::WATER) return;
    engine::GameObject* other = bodyObject(collision);
    if (!other || !other->compareTag(kTag)) return;
    auto* particle = other->getComponent<DynamicParticle>();
    if (particle && particle->currentState == STATES::LAVA) SetState(STATES::GAS);
}

}  // namespace game
