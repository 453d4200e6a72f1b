#include "levelplay/LevelDisplay.h"

namespace game {

namespace {
LevelDisplay* current = nullptr;
}

LevelDisplay* LevelDisplay::instance() {
    return current;
}

void LevelDisplay::setInstance(LevelDisplay* display) {
    current = display;
}

void LevelDisplay::clearInstance(const LevelDisplay* display) {
    if (current == display) current = nullptr;
}

}  // namespace game
