#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers what the shipped levels carry beyond the play components: the check scripts and the
// water type on each level's root. Called once per registry, after the engine's registration.
void registerLevelComponents(engine::ComponentRegistry& registry);

}  // namespace game
