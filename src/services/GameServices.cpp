#include "services/GameServices.h"

namespace game {

void GameServices::setInstance(GameServices* services) {
    instance_ = services;
}

void GameServices::clearInstance(const GameServices* services) {
    if (instance_ == services) instance_ = nullptr;
}

}  // namespace game
