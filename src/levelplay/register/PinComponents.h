#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the pins (PinPuller, PinPullerType2, PinPathMover) for content, with their fields.
// Called once per registry, after the engine's registration.
void registerPinComponents(engine::ComponentRegistry& registry);

}  // namespace game
