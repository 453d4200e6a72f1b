#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the level controller, the fish, the fish display and the hints for content, with
// their fields. Called once per registry, after the engine's registration.
void registerControllerComponents(engine::ComponentRegistry& registry);

}  // namespace game
