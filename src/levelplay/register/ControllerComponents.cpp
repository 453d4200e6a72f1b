/*
 * Ties the names used in content to C++ types and member pointers. The quoted string is what
 * content must match, so a member can be renamed here without touching the levels, while changing
 * a string cuts off content written with the old one.
 */
#include "levelplay/register/ControllerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "levelplay/Fish.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "levelplay/HelpHandler.h"
#include "levelplay/LevelDisplay.h"

namespace game {

// Pairs enum values with their content names; a new value needs its own entry to be written by
// name.
ENGINE_ENUM_NAMES(WaterType, {WaterType::type1, "type1"}, {WaterType::type2, "type2"})

void registerControllerComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // "_uiHandler" is bound to levelDisplay, so a search of the class for the content name will
    // not find the member.
    registry.add<GameManager>(
        "GameManager", field("levelsList", &GameManager::levelsList),
        field("bLevelsList", &GameManager::bLevelsList), field("_uiHandler", &GameManager::levelDisplay),
        field("_helpHandler", &GameManager::_helpHandler), field("lavaEffect", &GameManager::lavaEffect),
        field("lavaWaterContactEffect", &GameManager::lavaWaterContactEffect),
        field("blastEffect", &GameManager::blastEffect),
        field("waterSplashEffect", &GameManager::waterSplashEffect), field("fish", &GameManager::fish),
        field("type", &GameManager::type), field("distanceToMove", &GameManager::distanceToMove),
        field("_waterType", &GameManager::_waterType));
    // Just these two members of Fish are offered to content here; another one needs its own field
    // entry.
    registry.add<Fish>("Fish", field("secondaryCollider", &Fish::secondaryCollider),
                       field("burnClr", &Fish::burnClr));
    registry.add<FishesHandler>("FishesHandler", field("fishes", &FishesHandler::fishes),
                                // Content spells it "isInagame".
                                field("isInagame", &FishesHandler::isInGame),
                                field("fishUnlockPage", &FishesHandler::fishUnlockPage));
    registry.add<HelpHandler>("HelpHandler", field("helps", &HelpHandler::helps));
}

}  // namespace game
