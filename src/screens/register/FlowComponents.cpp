/*
 * Makes the level map available to content by registering its component type under a name, with
 * each content key paired with the member it sets.
 */
#include "screens/register/FlowComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/LevelSelectionHandler.h"

namespace game {

void registerFlowComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    using L = LevelSelectionHandler;
    // The strings are what content is matched against, so renaming a member is free but changing
    // its string breaks the content that uses it.
    registry.add<L>("LevelSelectionHandler", field("timerTxt", &L::timerTxt),
                    field("detailsTxt", &L::detailsTxt), field("ingameDetail", &L::ingameDetail),
                    field("detailTitle", &L::detailTitle), field("lvlButtons", &L::lvlButtons),
                    field("levelsPanel", &L::levelsPanel), field("levelSlider", &L::levelSlider),
                    field("adLinks", &L::adLinks));
}

}  // namespace game
