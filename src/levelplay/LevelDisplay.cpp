/*
 * Keeps the one registered display; a late clear cannot drop a newer one.
 */
#include "levelplay/LevelDisplay.h"

namespace game {

void LevelDisplay::setInstance(LevelDisplay* display) {
    instance_ = display;
}

void LevelDisplay::clearInstance(const LevelDisplay* display) {
    if (instance_ == display) instance_ = nullptr;
}

}  // namespace game
