#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The wallet and its coin labels, for content.
void registerWalletComponents(engine::ComponentRegistry& registry);

}  // namespace game
