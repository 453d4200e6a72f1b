#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The loading screens and the level clock, for content.
void registerLoadingComponents(engine::ComponentRegistry& registry);

}  // namespace game
