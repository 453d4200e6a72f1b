/*
 * Makes the fish collection's handler available to content under a fixed name, with a list that
 * pairs each field name with a member pointer. The function only fills the registry it is given
 * and holds no state of its own.
 */
#include "economy/register/UpgradeComponents.h"

#include "economy/UpgradeHandler.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void registerUpgradeComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // A new member that content should fill needs its own pair here. The two names need not agree,
    // since the string is what content uses and the pointer is what the code uses.
    registry.add<UpgradeHandler>(
        "UpgradeHandler", field("lockFish", &UpgradeHandler::lockFish),
        field("fishImages", &UpgradeHandler::fishImages), field("prices", &UpgradeHandler::prices),
        field("unlockEffect", &UpgradeHandler::unlockEffect),
        field("blackScreen", &UpgradeHandler::blackScreen),
        field("upgradeCamera", &UpgradeHandler::upgradeCamera), field("upgrades", &UpgradeHandler::upgrades),
        field("prevBtn", &UpgradeHandler::prevBtn),
        // Content names the next button "nxtBtn".
        field("nxtBtn", &UpgradeHandler::nextBtn), field("randomBtn", &UpgradeHandler::randomBtn),
        field("fishBuyPriceTxt", &UpgradeHandler::fishBuyPriceTxt),
        field("selectBtn", &UpgradeHandler::selectBtn), field("fishPreview", &UpgradeHandler::fishPreview),
        field("storeBtn", &UpgradeHandler::storeBtn),
        field("hideWhenCreated", &UpgradeHandler::hideWhenCreated));
}

}  // namespace game
