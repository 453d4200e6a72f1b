#include "levelplay/register/GoalComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "levelplay/PipeConnector.h"
#include "levelplay/WaterTrigger.h"

namespace game {

void registerGoalComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // The counts and flags are play state; only the objects may be set, and play finds them anyway.
    registry.add<WaterTrigger>("WaterTrigger", field("water", &WaterTrigger::water),
                               field("lava", &WaterTrigger::lava));
    registry.add<PipeConnector>(
        "PipeConnector", field("originPoint", &PipeConnector::originPoint),
        field("defaultEndPoint", &PipeConnector::defaultEndPoint),
        field("pointToConnect", &PipeConnector::pointToConnect),
        field("waterGenerator", &PipeConnector::waterGenerator),
        field("waterEndPoint", &PipeConnector::waterEndPoint), field("_line", &PipeConnector::_line),
        field("pipeSealRef", &PipeConnector::pipeSealRef), field("total", &PipeConnector::total));
}

}  // namespace game
