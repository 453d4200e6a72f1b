/*
 * Makes the hazards and scenery movers available to content by name, each with the members a level
 * may tune. Listing a member here turns it into level data, so values that a component works out
 * for itself during play are left off.
 */
#include "levelplay/register/HazardComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "levelplay/AutoDestroy.h"
#include "levelplay/Bomb.h"
#include "levelplay/Enemy.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PingPongMove.h"
#include "levelplay/Rotator.h"
#include "levelplay/ScaleTween.h"
#include "levelplay/Stone.h"
#include "levelplay/TileOffsetMove.h"
#include "levelplay/TriggerButton.h"
#include "levelplay/Wood.h"

namespace game {

// Describes the nested struct member by member, so that a field of this type can be given as x, y
// and z.
ENGINE_STRUCT_FIELDS(Rotator::Vector3, member("x", &Rotator::Vector3::x), member("y", &Rotator::Vector3::y),
                     member("z", &Rotator::Vector3::z))

void registerHazardComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // State that play sets (burnStarted, a stone's particles found at start) is not content.
    registry.add<Enemy>("Enemy", field("pinLinked", &Enemy::pinLinked), field("normal", &Enemy::normal),
                        field("sad", &Enemy::sad), field("burnClr", &Enemy::burnClr));
    // Registered by name alone: a level can place it but has nothing to set on it.
    registry.add<Bomb>("Bomb");
    registry.add<Stone>("Stone", field("velocityOnHit", &Stone::velocityOnHit));
    registry.add<Wood>("Wood");
    // pressed_ is left out, so a button starts unpressed in every level.
    registry.add<TriggerButton>("TriggerButton", field("buttonPressed", &TriggerButton::buttonPressed),
                                field("bodyToActive", &TriggerButton::bodyToActive));
    registry.add<AutoDestroy>("AutoDestroy", field("duration", &AutoDestroy::duration));

    registry.add<Rotator>("Rotator", field("rotationSpeed", &Rotator::rotationSpeed),
                          // Content spells it "gameDepended".
                          field("gameDepended", &Rotator::gameDependent), field("Axis", &Rotator::Axis),
                          field("beginDelay", &Rotator::beginDelay));
    registry.add<PingPongMove>("PingPongMove", field("endVal", &PingPongMove::endVal),
                               field("duration", &PingPongMove::duration));
    // offsetChange is also the live value that textureOffset returns, so what content gives is the
    // offset the scrolling starts from.
    registry.add<TileOffsetMove>("TileOffsetMove", field("thisMat", &TileOffsetMove::thisMat),
                                 field("offsetChange", &TileOffsetMove::offsetChange),
                                 field("speed", &TileOffsetMove::speed));
    // Both are read once, in onStart, so they must be in place before the object starts. The
    // duration covers one way: 1.0 makes a full pulse of 2 s.
    registry.add<ScaleTween>("ScaleTween", field("endScale", &ScaleTween::endScale),
                             field("duration", &ScaleTween::duration));
}

}  // namespace game
