#include "economy/CoinsStatus.h"

#include <string>

#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

CoinsStatus::~CoinsStatus() {
    Disable();
}

void CoinsStatus::onEnable() {
    // An enable after an enable without a disable between them (never, but cheap) must not listen twice.
    Disable();
    subscription_ = StoreManager::coinsUpdatedEvent.subscribe([this] { updateCoins(); });
    if (!txt && !searchedForText_) {
        searchedForText_ = true;
        txt.reset(gameObject().getComponentInChildren<engine::Text>(true));
    }
    updateCoins();
}

void CoinsStatus::updateCoins() {
    // A label whose object is on its way out counts as gone already.
    if (isDestroyed() || gameObject().isDestroyed()) return;
    if (engine::Text* label = txt.get())
        label->text = std::string("+").append(std::to_string(StoreManager::GetCoins()));
}

void CoinsStatus::Disable() {
    if (!subscription_) return;
    StoreManager::coinsUpdatedEvent.unsubscribe(*subscription_);
    subscription_.reset();
}

void CoinsStatus::onDisable() {
    Disable();
}

void CoinsStatus::onDestroy() {
    Disable();
}

}  // namespace game
