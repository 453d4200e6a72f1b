#pragma once

namespace engine {

class ComponentRegistry;

// Registers every engine component that content may name, with its fields. The app, the tools
// and the tests call it once per registry, before the game's own registration.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
