#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the water goal and the pipe goal for content, with their fields. Called once per
// registry, after the engine's registration.
void registerGoalComponents(engine::ComponentRegistry& registry);

}  // namespace game
