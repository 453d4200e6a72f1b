/*
 * Ties the chest page's component and field names, as content spells them, to C++ types and
 * members. One call adds three components to the registry passed in; nothing else is kept here.
 * Each string is content's side of the pair and each member pointer the code's, so a member can be
 * renamed here while its string stays as it is.
 */
#include "economy/register/ChestComponents.h"

#include "economy/ChestCommands.h"
#include "economy/ChestHandler.h"
#include "economy/ChestSelection.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void registerChestComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<ChestHandler>(
        "ChestHandler", field("chestGrid", &ChestHandler::chestGrid), field("toHide", &ChestHandler::toHide),
        field("watchVideoForKeys", &ChestHandler::watchVideoForKeys),
        field("backBtn", &ChestHandler::backBtn), field("coins", &ChestHandler::coins),
        field("chest", &ChestHandler::chest), field("keys", &ChestHandler::keys),
        field("rewardTxt", &ChestHandler::rewardTxt), field("effect", &ChestHandler::effect),
        field("coinRef", &ChestHandler::coinRef), field("coinParent", &ChestHandler::coinParent),
        // Content spells it "destinatioPoint".
        field("destinatioPoint", &ChestHandler::destinationPoint));
    // Registered by name alone: no field of it is offered to content.
    registry.add<ChestSelection>("ChestSelection");
    registry.add<ChestCommands>("ChestCommands", field("handler", &ChestCommands::handler));
}

}  // namespace game
