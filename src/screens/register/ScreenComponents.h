#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the page framework and screen components that content may name, with their fields
// (UIBase, the screen controller UiHandler, PageBackButton, ButtonSound, AudioPlayer).
void registerScreenComponents(engine::ComponentRegistry& registry);

}  // namespace game
