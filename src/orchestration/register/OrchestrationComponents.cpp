#include "orchestration/register/OrchestrationComponents.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

void registerOrchestrationComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
