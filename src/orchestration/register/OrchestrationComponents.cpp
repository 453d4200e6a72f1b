#include "orchestration/register/OrchestrationComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "orchestration/XMLLoadHandler.h"

namespace game {

void registerOrchestrationComponents(engine::ComponentRegistry& registry) {
    // Everything it reads comes from the documents and the remote settings, nothing from the scene.
    registry.add<XMLLoadHandler>("XMLLoadHandler");
}

}  // namespace game
