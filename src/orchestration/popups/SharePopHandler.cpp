/*
 * Shows the share prompt, passes the share on and hides again. onCreate registers the commands,
 * attaches to the popup hook and hides the object; Open fills in the text and starts the panel's
 * slide and the delayed close button. ShareClick does its whole sequence in one call, while Close
 * only hides, with no continuation to release.
 */
#include "orchestration/popups/SharePopHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/PopupMotion.h"
#include "orchestration/popups/PopupsHook.h"
#include "services/SocialOrchestration.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void shareGame() {
    if (auto* social = SocialOrchestration::instance())
        social->FacebookShare(0);
    else
        engine::logWarning("share: no orchestrator to share through");
}

void SharePopHandler::onCreate() {
    instance_ = this;
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "SharePop.Share", [this](const engine::CommandCall&) { ShareClick(); }, lifetime());
        ui->commands().add(
            "SharePop.Close", [this](const engine::CommandCall&) { Close(); }, lifetime());
    }
    PopupsHook::attach();
    gameObject().setActive(false);
}

void SharePopHandler::onDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    PopupsHook::detach();
}

void SharePopHandler::Open() {
    // An empty ShareDesc leaves the text that is already in the label.
    if (AdManager* manager = AdManager::instance(); manager && Desc && !manager->settings.ShareDesc.empty())
        Desc->text = manager->settings.ShareDesc;
    gameObject().setActive(true);
    popup_motion::slideIn(engine(), PopUp.get());
    popup_motion::growIn(engine(), CloseBtn.get(), kCloseDelay);
}

void SharePopHandler::ShareClick() {
    // shareGame returns no result, so the flag, the coins and the closing follow from the tap
    // itself.
    Prefs::set(SavedKeys::IsFBShared, true);
    shareGame();
    // A ShareCoins of 0 or less schedules no payment.
    if (AdManager* manager = AdManager::instance(); manager && manager->settings.ShareCoins > 0)
        PopupsHook::payCoinsLater(manager->settings.ShareCoins, RewardDescType::Sharing);
    Close();
}

void SharePopHandler::Close() {
    gameObject().setActive(false);
}

}  // namespace game
