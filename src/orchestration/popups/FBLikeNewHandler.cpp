/*
 * Reports the first press of the like button and then goes on to sharing. A press arrives by
 * command or from the Button on the same object, and both routes end in LikeBtnClick, where a
 * saved key stops the event from being repeated.
 */
#include "orchestration/popups/FBLikeNewHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/SharePopHandler.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void FBLikeNewHandler::onCreate() {
    if (auto* ui = engine::UiSystem::of(engine()))
        ui->commands().add(
            "FBLikeNew.LikeBtnClick", [this](const engine::CommandCall&) { LikeBtnClick(); }, lifetime());
    if (auto* button = gameObject().getComponent<engine::Button>())
        listener_ = button->addListener([this] { LikeBtnClick(); });
}

void FBLikeNewHandler::onDestroy() {
    // listener_ is 0 when no Button was found in onCreate, so there is nothing to remove.
    if (auto* button = gameObject().getComponent<engine::Button>(); button && listener_)
        button->removeListener(listener_);
    listener_ = 0;
}

void FBLikeNewHandler::LikeBtnClick() {
    // The key's presence counts, not its value; shareGame runs on each press either way.
    if (!Prefs::hasKey(SavedKeys::FBlikeEvent.name)) {
        if (AdManager::instance())
            AdManager::instance()->usageEvents().send("FBlikeEvent");
        else
            engine::logWarning("like event: no orchestrator to report it");
        Prefs::setInt(SavedKeys::FBlikeEvent.name, 1);
    }
    shareGame();
}

}  // namespace game
