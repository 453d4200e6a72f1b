#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The fish collection, for content.
void registerUpgradeComponents(engine::ComponentRegistry& registry);

}  // namespace game
