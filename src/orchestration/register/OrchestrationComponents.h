#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The remote configuration and the session orchestrator, for content.
void registerOrchestrationComponents(engine::ComponentRegistry& registry);

}  // namespace game
