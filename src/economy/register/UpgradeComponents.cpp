#include "economy/register/UpgradeComponents.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

void registerUpgradeComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
