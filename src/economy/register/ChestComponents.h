#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The chest page, for content.
void registerChestComponents(engine::ComponentRegistry& registry);

}  // namespace game
