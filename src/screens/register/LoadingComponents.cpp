#include "screens/register/LoadingComponents.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

void registerLoadingComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
