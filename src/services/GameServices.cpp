#include "services/GameServices.h"

namespace game {

namespace {
GameServices* current = nullptr;
}

GameServices* GameServices::instance() {
    return current;
}

void GameServices::setInstance(GameServices* services) {
    current = services;
}

void GameServices::clearInstance(const GameServices* services) {
    if (current == services) current = nullptr;
}

}  // namespace game
