#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Game services, reminders, the web-view pages and the reminders page, for content.
void registerServiceComponents(engine::ComponentRegistry& registry);

}  // namespace game
