#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the hazards (Enemy, Bomb, Stone, Wood, TriggerButton, AutoDestroy) and the scenery
// movers (Rotator, PingPongMove, TileOffsetMove, ScaleTween) for content, with their fields.
// Called once per registry, after the engine's registration.
void registerHazardComponents(engine::ComponentRegistry& registry);

}  // namespace game
