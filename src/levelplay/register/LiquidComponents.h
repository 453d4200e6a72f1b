#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the liquid components (WaterCreator, DynamicParticle, ParticleGenerator, LavaParticle,
// LavaDestroyer, BlurController) for content, with their fields. Called once per registry, after
// the engine's registration.
void registerLiquidComponents(engine::ComponentRegistry& registry);

}  // namespace game
