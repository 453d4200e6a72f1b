#include "economy/register/ChestComponents.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

void registerChestComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
