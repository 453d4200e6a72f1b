/*
 * Exposes a level's check scripts, lose ends and water choice to content under fixed names.
 */
#include "levelplay/register/LevelComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "levelplay/LevelScripts.h"

namespace game {

// A value added to either enum needs a pair here before content can name it. Water keeps its own
// list, with scene beside the type1 and type2 that WaterType also has.
ENGINE_ENUM_NAMES(LevelScripts::LoseEnd, {LevelScripts::LoseEnd::fail, "fail"},
                  {LevelScripts::LoseEnd::stuck, "stuck"})
ENGINE_ENUM_NAMES(LevelScripts::Water, {LevelScripts::Water::scene, "scene"},
                  {LevelScripts::Water::type1, "type1"}, {LevelScripts::Water::type2, "type2"})

void registerLevelComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<LevelScripts>("LevelScripts", field("winScript", &LevelScripts::winScript),
                               field("loseScript", &LevelScripts::loseScript),
                               field("loseEnds", &LevelScripts::loseEnds),
                               field("waterType", &LevelScripts::waterType));
}

}  // namespace game
