#pragma once
#include <limits>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "levelplay/DynamicParticle.h"

namespace engine {
class TemplateLibrary;
}

namespace game {

// Lays out a rows x columns block of DynamicParticles, 0.33 units apart, in one state, when its
// level starts. The particles live 1000 s, so they hardly shrink during a level.
class ParticleGenerator : public engine::Component {
  public:
    // Kept for content written for the continuous emitter this once was; nothing reads them.
    float SPAWN_INTERVAL = 0.001f;
    float lastSpawnTime = std::numeric_limits<float>::lowest();
    int PARTICLE_LIFETIME = 3;
    engine::Vec2 particleForce{};
    engine::Ref<engine::GameObject> particlesParent;
    int gravityScale = 2;

    DynamicParticle::STATES particlesState = DynamicParticle::STATES::WATER;
    int rows = 0;
    int columns = 0;

    static constexpr std::string_view kTemplatePath = "LiquidPhysics/DynamicParticle";
    static constexpr float kSpacing = 0.33f;
    static constexpr float kLifeTime = 1000.0f;

    // Where the template comes from; by default the scene manager's templates.
    void setTemplates(engine::TemplateLibrary* library) { templates_ = library; }
    // The block (the level start does this).
    void Generate();

  protected:
    void onStart() override;

  private:
    engine::TemplateLibrary* library() const;

    engine::TemplateLibrary* templates_ = nullptr;
};

}  // namespace game
