#include "levelplay/register/LevelComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "levelplay/LevelScripts.h"

namespace game {

ENGINE_ENUM_NAMES(LevelScripts::LoseEnd, {LevelScripts::LoseEnd::fail, "fail"},
                  {LevelScripts::LoseEnd::stuck, "stuck"})

void registerLevelComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<LevelScripts>("LevelScripts", field("winScript", &LevelScripts::winScript),
                               field("loseScript", &LevelScripts::loseScript),
                               field("loseEnds", &LevelScripts::loseEnds));
}

}  // namespace game
