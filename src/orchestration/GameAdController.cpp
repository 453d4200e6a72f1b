/*
 * Locks the house video's close button until a tween has filled its ring, and opens the game's
 * link on a click. Open starts the tween, whose values go through FillCloseButton; Close stops
 * both video and tween. CurrentGameAdIndex picks the link.
 */
#include "orchestration/GameAdController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/VideoController.h"
#include "services/Links.h"

namespace game {

void GameAdController::onCreate() {
    instance_ = this;
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "GameAdController.Close", [this](const engine::CommandCall&) { Close(); }, lifetime());
        ui->commands().add(
            "GameAdController.GameAdClick", [this](const engine::CommandCall&) { GameAdClick(); },
            lifetime());
    }
    // Hidden only after the commands are registered and the instance is set, so others can find it
    // and call Open.
    gameObject().setActive(false);
}

void GameAdController::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void GameAdController::Open() {
    gameObject().setActive(true);
    if (CloseBtn) CloseBtn->setInteractable(false);
    FillCloseButton(0);
    auto& tweens = engine().tweens();
    // A ring still running from an earlier Open would go on writing and could unlock the button
    // early.
    tweens.killTweensOf(&gameObject());
    // Unscaled: the house video plays over a paused level too, and its 5 s are the player's 5 s.
    tweens.value(&gameObject(), 0.0f, 1.0f, kCloseSeconds, [this](float v) { FillCloseButton(v); })
        .setEase(engine::Ease::Linear)
        .setUnscaled(true);
}

void GameAdController::FillCloseButton(float currentVal) {
    if (CloseFillImg) CloseFillImg->fillAmount = currentVal;
    // The fill is linear, so after 2.5 s the value is 0.5 and the button is still locked; it works
    // from 1, at 5 s.
    if (currentVal >= 1.0f && CloseBtn) CloseBtn->setInteractable(true);
}

void GameAdController::Close() {
    if (VideoController::instance()) VideoController::instance()->StopVideo();
    engine().tweens().killTweensOf(&gameObject());
    gameObject().setActive(false);
}

void GameAdController::GameAdClick() {
    const AdManager* manager = AdManager::instance();
    if (!manager) {
        engine::logWarning("house video click: no orchestrator, no store link");
        return;
    }
    const auto& links = manager->settings.GameAdsLinkToList;
    // Checked against the link list itself, which may be shorter than the list of videos.
    if (CurrentGameAdIndex < 0 || CurrentGameAdIndex >= int(links.size())) {
        engine::logWarning("house video click: no store link for house video ", CurrentGameAdIndex);
        return;
    }
    Links::open(links[std::size_t(CurrentGameAdIndex)]);
}

}  // namespace game
