#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the page framework and screen components that content may name, with their fields
// (UIBase, UIHandlerBase, UiHandler, PageBackButton, ButtonSound, AudioPlayer, StoreManager).
void registerScreenComponents(engine::ComponentRegistry& registry);

}  // namespace game
