/*
 * Turns contacts into breakage and a timed removal. Both physics callbacks feed touched, which
 * checks the other object's tag and name and calls BreakGlass or DestroyMe, or shoves the stone.
 * DestroyMe keeps a single deadline in destroyAt_, on the engine clock, and a single
 * destroySequence that carries it out, letting the particles go before the stone itself.
 */
#include "levelplay/Stone.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "feedback/EventSound.h"
#include "feedback/SoundTable.h"

namespace game {

void Stone::onStart() {
    particles.reset(gameObject().getComponentInChildren<engine::ParticleEffect>(true));
}

void Stone::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    touched(*collision.gameObject, collision.collider);
}

void Stone::onTriggerEnter(engine::Collider& other) {
    touched(other.gameObject(), &other);
}

void Stone::touched(engine::GameObject& other, engine::Collider* hit) {
    // Debug level: a stone in water touches particles every step.
    engine::logDebug("Stone touched ", other.tag());
    // The tag is tested before the name, so an object tagged "Glass" ends the stone even when its
    // name contains "Glass wood".
    if (other.compareTag("Glass")) {
        BreakGlass(other, hit);
        DestroyMe(float(kGlassSeconds));
    } else if (other.name().find("Glass wood") != std::string::npos) {
        BreakGlass(other, hit);
    }
    if (other.compareTag("Pin"))
        if (auto* body = gameObject().getComponent<engine::Rigidbody>())
            body->setVelocity(transform().right() * velocityOnHit);
}

void Stone::BreakGlass(engine::GameObject& glass, engine::Collider* hit) {
    EventSound::play(SoundClips::kGlassBreaks);
    if (auto* effect = glass.getComponentInChildren<engine::ParticleEffect>(true)) {
        effect->gameObject().setActive(true);
        effect->play();
    }
    if (auto* sprite = glass.getComponentInChildren<engine::SpriteRenderer>(true)) sprite->setEnabled(false);
    // The glass object stays in the world for kBrokenGlassSeconds, so its colliders go off at
    // once; otherwise things could still hit glass that is no longer drawn.
    for (auto* collider : glass.getComponents<engine::Collider>()) collider->setEnabled(false);
    if (hit) hit->setEnabled(false);
    world().destroy(&glass, kBrokenGlassSeconds);
}

void Stone::DestroyMe(float t) {
    const double seconds = std::max(0.0, double(t));
    // The sequence takes at least kParticleLead, so the end is never nearer than that:
    // DestroyMe(0.1) at time 10 ends at 10.25.
    const double end = engine().clock().time() + std::max(seconds, kParticleLead);
    // Negative means no removal is running. With one due at 11.0, a second glass hit at 10.4 would
    // end at 11.4 and is ignored.
    if (destroyAt_ >= 0 && destroyAt_ <= end) return;
    destroyAt_ = end;
    // A sooner end replaces the running sequence.
    stopAllCoroutines();
    startCoroutine(destroySequence(seconds));
}

engine::Task Stone::destroySequence(double t) {
    co_await engine::wait::seconds(std::max(0.0, t - kParticleLead));
    if (engine::ParticleEffect* effect = particles.get()) {
        engine::GameObject& object = effect->gameObject();
        // Kept in the level (hidden with it), but no longer going away with the stone.
        if (&object != &gameObject()) object.setParent(gameObject().parent(), true);
        object.setActive(true);
        effect->play();
    }
    co_await engine::wait::seconds(kParticleLead);
    // Tested again because the effect may have gone during the wait. Particles on the stone's own
    // object go with it and get no linger.
    if (particles && &particles->gameObject() != &gameObject())
        world().destroy(&particles->gameObject(), kParticleLinger);
    world().destroy(&gameObject());
}

}  // namespace game
