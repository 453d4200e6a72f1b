#pragma once

namespace engine {

class ComponentRegistry;

// The components of the engine's sandbox scene.
void registerDemoComponents(ComponentRegistry& registry);

}  // namespace engine
