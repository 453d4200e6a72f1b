/*
 * Links the pin components to the names the levels use. In each field the string belongs to
 * content and the pointer to the code, and for the freeze fields the two differ on purpose, so
 * correcting the spelling of a string would lose the setting in existing levels.
 */
#include "levelplay/register/PinComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"

namespace game {

// The values are reached through PinPuller itself, while the strings are what a level writes for
// them.
ENGINE_ENUM_NAMES(PinPuller::pinType, {PinPuller::puller, "puller"}, {PinPuller::dragger, "dragger"})

void registerPinComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // Positions and drag state taken at start or during play are not content. The levels spell the
    // freeze fields their own way ("pinToFreez", "freezPinToOrigin", "isPinFreezed").
    registry.add<PinPuller>(
        "PinPuller", field("linkPin", &PinPuller::linkPin), field("pinToFreez", &PinPuller::pinToFreeze),
        field("freezPinToOrigin", &PinPuller::freezePinToOrigin), field("_pinType", &PinPuller::_pinType),
        field("isPinFreezed", &PinPuller::isPinFrozen), field("targetPoint", &PinPuller::targetPoint),
        field("carrierTargetPoint", &PinPuller::carrierTargetPoint), field("carrier", &PinPuller::carrier),
        field("dragOrig", &PinPuller::dragOrig), field("dragEnd", &PinPuller::dragEnd),
        field("speed", &PinPuller::speed));
    // Has a targetPoint of its own, separate from the PinPuller field of the same name.
    registry.add<PinPullerType2>("PinPullerType2", field("targetPoint", &PinPullerType2::targetPoint));
    // The path, the object moved along it, the speed and the orientation are all level data.
    registry.add<PinPathMover>("PinPathMover", field("pathPoints", &PinPathMover::pathPoints),
                               field("pathMoveObj", &PinPathMover::pathMoveObj),
                               field("speed", &PinPathMover::speed),
                               field("pathOrientation", &PinPathMover::pathOrientation));
}

}  // namespace game
