#include "screens/register/FlowComponents.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

void registerFlowComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
