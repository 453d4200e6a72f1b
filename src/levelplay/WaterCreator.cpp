#include "levelplay/WaterCreator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "state/LogText.h"

namespace game {

namespace {
// Frame times add up in float; without a little slack three 1/60 s frames may fall a hair short
// of 0.05 s and the spout would pour every fourth frame instead of every third.
constexpr float kIntervalSlack = 1e-5f;

// A copy keeps the template's size in the world whatever its parent's scale: the creator's scale
// sets how far apart the grid's cells are (0.27 packs 0.26-wide drops), not how big a drop is.
void keepTemplateSize(engine::GameObject& copy) {
    engine::GameObject* parent = copy.parent();
    if (!parent) return;
    const engine::Vec2 p = parent->transform().lossyScale();
    if (p.x == 0 || p.y == 0) return;
    const engine::Vec2 own = copy.transform().localScale();
    copy.transform().setLocalScale({own.x / p.x, own.y / p.y});
}

void attachEffect(const engine::Ref<engine::ParticleEffect>& effect, engine::GameObject& particle) {
    if (const auto* source = effect.get())
        engine::ParticleEffect::spawnCopyAt(*source, particle.transform().position(), &particle);
}
}  // namespace

void WaterCreator::onStart() {
    CreateGrid();
}

void WaterCreator::CreateGrid() {
    if (rows <= 0 || columns <= 0) return;
    const int middleColumn = columns / 2;
    const int glowRow = static_cast<int>(float(rows) * 0.75f);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const engine::Vec2 at = transform().transformPoint({float(c), float(-r)});
            engine::GameObject* copy = waterParticle.instantiateAt(world(), at, &gameObject());
            // A template that cannot be copied fails the same way for every cell; one error is enough.
            if (!copy) return;
            keepTemplateSize(*copy);
            if (_liquidType == liquidType::water) {
                if (auto* body = copy->getComponent<engine::Rigidbody>())
                    body->setGravityScale(float(GScale) * 6.0f);
            } else if (c == middleColumn) {
                if (r == glowRow) attachEffect(lavaParticleRef, *copy);
                if (r == 0) attachEffect(lavaSmokeRef, *copy);
            }
        }
    }
}

engine::GameObject* WaterCreator::Pour() {
    engine::GameObject* copy =
        waterParticle.instantiateAt(world(), transform().position(), waterContainer.get());
    if (!copy) return nullptr;
    keepTemplateSize(*copy);
    if (auto* body = copy->getComponent<engine::Rigidbody>())
        body->setVelocity(transform().right() * velocityFactor);
    world().destroy(copy, kPouredLifetime);
    engine::logDesign(LogText::particleCreated, copy->name());
    return copy;
}

void WaterCreator::onUpdate(float dt) {
    if (!isPipe) return;
    interval += dt;
    if (interval + kIntervalSlack >= kPourInterval) {
        Pour();
        interval = 0;
    }
}

}  // namespace game
