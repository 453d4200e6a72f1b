#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The reward and prompt popups of the popup canvas and the daily reward popup.
void registerPopupComponents(engine::ComponentRegistry& registry);

}  // namespace game
