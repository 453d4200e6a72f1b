/*
 * Brings one random store tile to life each time the page is enabled. Enabling first clears what
 * the last visit left on the tiles, then schedules the draw, so the reset must come before the new
 * pulse is added.
 */
#include "economy/StorePageHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "levelplay/ScaleTween.h"

namespace game {

StorePageHandler::~StorePageHandler() {
    if (instance_ == this) instance_ = nullptr;
}

StorePageHandler* StorePageHandler::instance() {
    engine::Engine* running = engine::Engine::current();
    if (!instance_ && running) instance_ = running->world().findObjectOfType<StorePageHandler>(true);
    return instance_;
}

void StorePageHandler::onEnable() {
    resetTiles();
    invoke("RandomItemLoop", kPulseDelay, [this] { RandomItemLoop(); });
}

void StorePageHandler::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void StorePageHandler::resetTiles() {
    pulsingIndex_ = -1;
    for (const auto& ref : items) {
        engine::GameObject* tile = ref.get();
        if (!tile) continue;
        // Stopped before the scale is set, since a tween still running would overwrite it.
        engine().tweens().killTweensOf(tile, false);
        tile->transform().setLocalScale({1, 1});
        // Every pulse, not just the first: a tile may have been given more than one.
        for (ScaleTween* pulse : tile->getComponents<ScaleTween>())
            if (!pulse->isDestroyed()) world().destroy(pulse);
    }
}

void StorePageHandler::RandomItemLoop() {
    if (items.empty()) return;
    // The upper bound is exclusive: 4 tiles give 0 to 3.
    const int index = engine().random().range(0, int(items.size()));
    engine::GameObject* tile = items[std::size_t(index)].get();
    if (!tile) return;
    tile->addComponent<ScaleTween>();
    // Recorded only once the pulse is added, so a tile that is gone leaves the index at -1.
    pulsingIndex_ = index;
}

}  // namespace game
