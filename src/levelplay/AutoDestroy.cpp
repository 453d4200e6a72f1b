/*
 * On start, asks the world to destroy its object after `duration`.
 */
#include "levelplay/AutoDestroy.h"

#include "engine/core/World.h"

namespace game {

void AutoDestroy::onStart() {
    world().destroy(&gameObject(), duration);
}

}  // namespace game
