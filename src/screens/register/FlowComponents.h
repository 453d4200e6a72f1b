#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The level map, for content.
void registerFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
