/*
 * Adds the settings and store page components to the given registry, pairing each content name
 * with a class and its members. A changed string no longer matches content that uses the old one,
 * whereas members may be renamed freely.
 */
#include "economy/register/EconomyComponents.h"

#include "economy/Settings.h"
#include "economy/StorePageHandler.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace game {

void registerEconomyComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<Settings>("Settings", field("soundBtn", &Settings::soundBtn),
                           field("musicBtn", &Settings::musicBtn),
                           field("vibrationBtn", &Settings::vibrationBtn));
    registry.add<StorePageHandler>("StorePageHandler", field("items", &StorePageHandler::items),
                                   field("buyBtns", &StorePageHandler::buyBtns));
}

}  // namespace game
