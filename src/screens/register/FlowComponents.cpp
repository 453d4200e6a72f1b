#include "screens/register/FlowComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "screens/UIHandlerBase.h"
#include "screens/UiHandler.h"

namespace game {

void registerFlowComponents(engine::ComponentRegistry& registry) {
    // After registerScreenComponents: the screen controller's base fields come first.
    const engine::ComponentType* base = registry.find<UIHandlerBase>();
    auto& handler = registry.add<UiHandler>("UiHandler");
    if (base) handler.includeFieldsOf(*base);
}

}  // namespace game
