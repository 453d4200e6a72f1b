/*
 * Keeps a rate button in step with the saved IsRated flag and with the rate prompt. onStart reads
 * the flag and wires the click only while it is unset; a click asks for the prompt, whose success
 * call comes back through InAppSuccessCallBack and turns the button off. The success subscription
 * lasts from enable to disable, the click listener from start to destroy.
 */
#include "orchestration/popups/RateBtnHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/PopupsHook.h"
#include "orchestration/popups/RatePopHandler.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void RateBtnHandler::onCreate() {
    if (auto* ui = engine::UiSystem::of(engine()))
        ui->commands().add(
            "RateBtn.RateClicked", [this](const engine::CommandCall&) { RateClicked(); }, lifetime());
}

void RateBtnHandler::onEnable() {
    subscription_ = RatePopHandler::subscribeRateSuccess([this] { InAppSuccessCallBack(); });
}

void RateBtnHandler::onDisable() {
    // Subscription ids start at 1, so the 0 set below stands for no subscription.
    RatePopHandler::unsubscribeRateSuccess(subscription_);
    subscription_ = 0;
}

void RateBtnHandler::onStart() {
    const bool rated = Prefs::get(SavedKeys::IsRated);
    setInteractable(!rated);
    // A player who has already rated gets no listener, so listener_ stays 0 and onDestroy has
    // nothing to remove.
    if (rated) return;
    if (auto* button = gameObject().getComponent<engine::Button>())
        listener_ = button->addListener([this] { RateClicked(); });
}

void RateBtnHandler::onDestroy() {
    if (auto* button = gameObject().getComponent<engine::Button>(); button && listener_)
        button->removeListener(listener_);
    listener_ = 0;
}

void RateBtnHandler::RateClicked() {
    // Without an orchestrator the request goes straight to the popup hook, so a click is still
    // passed on.
    if (AdManager::instance())
        AdManager::instance()->prompts().openRatePopup();
    else
        PopupsHook::get().openRatePopup();
}

void RateBtnHandler::InAppSuccessCallBack() {
    engine::logInfo("-------------- InAppSuccessCallBack");
    setInteractable(false);
}

void RateBtnHandler::FailCallBack() {
    engine::logInfo("-------------- InAppFailedCallBack");
    setInteractable(true);
}

void RateBtnHandler::setInteractable(bool on) {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->setInteractable(on);
    else
        engine::logError("RateBtnHandler: no button on ", gameObject().name());
}

}  // namespace game
