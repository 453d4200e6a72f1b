/*
 * Carries short-lived particles from emission to drawing. onUpdate() first ages and moves the live
 * ones through simulate(), then turns the emission rate and cycle bursts into whole particles for
 * emit(), and last asks the world to destroy a finished effect that wants it. draw() leaves the
 * particles unchanged, derives colour and size from their age, and draws either sprites or one
 * batch of triangles. play() must run after the object is placed, since its burst starts from the
 * current position.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

void ParticleEffect::play() {
    particles_.reserve(std::size_t(std::max(0, settings.maxParticles)));
    emitting_ = true;
    played_ = true;
    destroyAsked_ = false;
    cycleTime_ = 0;
    emitDebt_ = 0;
    emit(settings.burstCount);
}

void ParticleEffect::stop(bool clearParticles) {
    emitting_ = false;
    if (clearParticles) particles_.clear();
}

ParticleEffect* ParticleEffect::spawnCopyAt(World& world, const ParticleTemplate& t, Vec2 position,
                                            GameObject* parent) {
    GameObject* object = world.createObject(t.name, parent);
    object->transform().setPosition(position);
    auto* effect = object->addComponent<ParticleEffect>(t);
    effect->settings.destroyWhenDone = true;
    effect->settings.playOnStart = false;
    effect->play();
    return effect;
}

ParticleEffect* ParticleEffect::spawnCopyAt(const ParticleEffect& source, Vec2 position, GameObject* parent) {
    ParticleEffect* copy = spawnCopyAt(source.world(), source.settings, position, parent);
    copy->sortingLayer = source.sortingLayer;
    copy->sortingOrder = source.sortingOrder;
    copy->gameObject().setLayer(source.gameObject().layer());
    // The burst is already out by now, but particles store no colour, so the tint set here still
    // applies to them in draw().
    copy->tint_ = source.tint_;
    return copy;
}

void ParticleEffect::onStart() {
    if (settings.playOnStart && !played_) play();
}

void ParticleEffect::emit(int count) {
    if (count <= 0) return;
    Random& random = engine().random();
    const Vec2 origin = transform().position();
    const ParticleTemplate& s = settings;
    // Particles over the cap are dropped, not postponed.
    for (int i = 0; i < count && int(particles_.size()) < s.maxParticles; ++i) {
        float angle = (s.direction + random.range(-0.5f, 0.5f) * s.spread) * kDegToRad;
        float speed = random.range(s.speedMin, s.speedMax);
        Vec2 offset{};
        if (s.emitRadius > 0) {
            // The square root spreads points evenly over the disc's area: a random value of 0.25
            // gives half the radius, and that inner disc holds a quarter of the area.
            float a = random.range(0.0f, 6.2831853f), r = s.emitRadius * std::sqrt(random.value());
            offset = {std::cos(a) * r, std::sin(a) * r};
        }
        // The floor on lifetime keeps age / lifetime in draw() from dividing by zero.
        particles_.push_back({origin + offset, Vec2{std::cos(angle), std::sin(angle)} * speed, 0,
                              std::max(1e-3f, random.range(s.lifetimeMin, s.lifetimeMax)),
                              random.range(s.sizeMin, s.sizeMax), 0, random.range(s.spinMin, s.spinMax)});
    }
}

void ParticleEffect::simulate(float dt) {
    const Vec2 g = settings.gravity;
    // Clamped so that strong drag stops a particle instead of reversing it: drag 3 over 0.5 s
    // would give a factor of -0.5.
    const float keep = settings.drag > 0 ? std::max(0.0f, 1.0f - settings.drag * dt) : 1.0f;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        // `i` stays put after a removal, because the particle swapped in from the end has not been
        // aged yet.
        if (p.age >= p.lifetime) {
            // Order does not matter for drawing sparks; swap-remove keeps this cheap.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
}

void ParticleEffect::onUpdate(float dt) {
    if (dt <= 0) return;
    simulate(dt);
    if (emitting_) {
        float before = cycleTime_;
        cycleTime_ += dt;
        const float duration = std::max(settings.duration, 1e-3f);
        // Rate emission covers only the part of this frame inside the cycle.
        float inside = std::min(cycleTime_, duration) - std::min(before, duration);
        emitDebt_ += settings.rate * std::max(0.0f, inside);
        // Fractions carry over: a rate of 30 at 60 updates a second adds 0.5 each time, so one
        // particle appears every second update. The debt is paid even when emit() hits the cap, so
        // no backlog builds up.
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        emit(n);
        if (cycleTime_ >= duration) {
            if (settings.looping) {
                // Time past the end counts toward the next cycle, and its share of the rate is
                // owed until the next update. With duration 1, going from 0.9 to 1.1 counts 0.1 s
                // above and 0.1 s here.
                cycleTime_ -= duration;
                emitDebt_ += settings.rate * cycleTime_;
                emit(settings.burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    // `played_` keeps an effect that has not begun from being destroyed, and `destroyAsked_`
    // limits the request to one per play().
    if (settings.destroyWhenDone && played_ && !isPlaying() && !destroyAsked_) {
        destroyAsked_ = true;
        world().destroy(&gameObject());
    }
}

void ParticleEffect::draw(DrawContext& d) {
    if (particles_.empty() || tint_.a <= 0) return;
    const float ppu = d.camera.pixelsPerUnit();
    const ParticleTemplate& s = settings;
    auto colourOf = [&](float t) {
        Color c = s.colorAt(t);
        return Color{c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a};
    };
    if (!s.sprite.empty() && d.textures) {
        Texture* texture = d.textures->get(s.sprite, s.sizeMax * ppu, s.sizeMax * ppu);
        for (const Particle& p : particles_) {
            float t = p.age / p.lifetime, size = p.size * s.sizeAt(t) * ppu;
            if (size <= 0) continue;
            Vec2 c = d.camera.worldToCanvas(p.position);
            RenderContext::TextureDraw how;
            how.tint = colourOf(t);
            how.rotation = p.rotation;
            d.context.drawTexture(texture, {c.x - size * 0.5f, c.y - size * 0.5f, size, size}, how);
        }
        return;
    }
    // All discs in one batch of triangles.
    constexpr int kCorners = 10;
    static const auto ring = [] {
        std::array<Vec2, kCorners> r{};
        for (int k = 0; k < kCorners; ++k)
            r[std::size_t(k)] = {std::cos(float(k) * 6.2831853f / kCorners),
                                 std::sin(float(k) * 6.2831853f / kCorners)};
        return r;
    }();
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime, r = p.size * s.sizeAt(t) * ppu * 0.5f;
        if (r <= 0) continue;
        Color col = colourOf(t);
        if (col.a <= 0) continue;
        Vec2 c = d.camera.worldToCanvas(p.position);
        int base = int(vertices_.size());
        vertices_.push_back({c, col, {}});
        for (int k = 0; k < kCorners; ++k) vertices_.push_back({c + ring[std::size_t(k)] * r, col, {}});
        // A fan around the centre vertex `base`, with the rim at base + 1 to base + 10; the modulo
        // closes it, so k = 9 joins base + 10 to base + 1.
        for (int k = 0; k < kCorners; ++k)
            indices_.insert(indices_.end(), {base, base + 1 + k, base + 1 + (k + 1) % kCorners});
    }
    d.context.drawGeometry(vertices_, indices_);
}

}  // namespace engine
