#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/ParticleTemplate.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {

class World;
class GameObject;

// Emits and draws small short-lived particles (sparks, smoke, splashes) as its template says.
// Particles live in world space: once emitted they do not follow the effect's object. Runs on game
// time, so a paused game freezes them.
class ParticleEffect : public Renderer, public Colorable {
  public:
    ParticleEffect() = default;
    explicit ParticleEffect(ParticleTemplate t) : settings(std::move(t)) {}

    ParticleTemplate settings;

    // Starts a new cycle (its burst is emitted at once). Playing again restarts emission and
    // keeps the particles already alive.
    void play();
    // Ends emission; live particles finish their lives unless cleared.
    void stop(bool clearParticles = false);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }

    // A new object at a world position carrying a copy of the effect; it plays at once and is
    // destroyed when done. Looping templates play until stopped, and then go the same way.
    static ParticleEffect* spawnCopyAt(World& world, const ParticleTemplate& t, Vec2 position,
                                       GameObject* parent = nullptr);
    // Same, copying another effect's template, sorting and colour.
    static ParticleEffect* spawnCopyAt(const ParticleEffect& source, Vec2 position,
                                       GameObject* parent = nullptr);

    // Multiplies the colour over life.
    Color color() const override { return tint_; }
    void setColor(Color c) override { tint_ = c; }

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void draw(DrawContext& draw) override;

  protected:
    void onStart() override;
    void onUpdate(float dt) override;

  private:
    void emit(int count);
    void simulate(float dt);

    std::vector<Particle> particles_;
    Color tint_ = Color::white();
    bool emitting_ = false;
    bool played_ = false;
    bool destroyAsked_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
