#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The sound player, for content.
void registerFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace game
