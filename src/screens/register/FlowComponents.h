#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The level map and the level-flow components, for content.
void registerFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
