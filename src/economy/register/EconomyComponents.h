#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the components of the economy screens (settings page, store page) that content may
// name, with their fields. Called once per registry, after the engine's registration.
void registerEconomyComponents(engine::ComponentRegistry& registry);

}  // namespace game
