/*
 * Builds a staggered block of child circle bodies once, when the component starts. The particles
 * are children of this object, so moving or scaling it beforehand places the whole block.
 */
#include "engine/demo/ParticleGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LiquidParticle.h"

namespace engine {

void ParticleGrid::onStart() {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            GameObject* p = world().createObject("Particle", &gameObject());
            p->setLayer(layer);
            // Every other row shifts by half a step so the pile settles like a liquid, not a lattice.
            float shift = (r % 2) ? spacing * 0.5f : 0.0f;
            // Columns run right and rows run down from this object's origin: with spacing 0.3, row
            // 1 and column 2 land at (0.75, -0.3).
            p->transform().setLocalPosition({float(c) * spacing + shift, -float(r) * spacing});
            auto* body = p->addComponent<Rigidbody>();
            body->setGravityScale(gravityScale);
            body->setFreezeRotation(true);
            body->setMaxSpeed(maxSpeed);
            auto* circle = p->addComponent<CircleCollider>();
            circle->setRadius(radius);
            circle->setFriction(0.0f);
            p->addComponent<LiquidParticle>(kind, radius * 1.6f);
        }
    }
}

}  // namespace engine
