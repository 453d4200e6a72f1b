/*
 * Answers a request to leave the game, from the back key or a command, with the web view's exit
 * page or a native panel. OpenExitPrompt chooses between the two, while open and close keep
 * isNativeExitOpened in step with the panel. YesClick hands over to leaveGame, and NoClick only
 * closes the panel.
 */
#include "orchestration/popups/ExitPopHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/popups/PopupMotion.h"
#include "orchestration/popups/WelcomePageHandler.h"
#include "services/WebViewController.h"

namespace game {

namespace {
// Asked before the web view's own exit page, which serves only where there is no exit popup.
constexpr int kPromptPriority = 1;
}  // namespace

void ExitPopHandler::onCreate() {
    if (instance_ && instance_ != this) return;  // a later scene's copy; the kept one serves
    instance_ = this;
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "ExitPop.Yes", [this](const engine::CommandCall&) { YesClick(); }, lifetime());
        ui->commands().add(
            "ExitPop.No", [this](const engine::CommandCall&) { NoClick(); }, lifetime());
        ui->commands().add(
            "ExitPop.Open", [this](const engine::CommandCall&) { OpenExitPrompt(); }, lifetime());
        // The handler returns true even when the native panel is already up and OpenExitPrompt has
        // nothing to do.
        ui->backKey().add(
            engine::BackKeyRoute::Layer::BelowUi,
            [this] {
                OpenExitPrompt();
                return true;
            },
            lifetime(), kPromptPriority);
    }
    if (ExitInNoNet) ExitInNoNet->setActive(false);
    isNativeExitOpened = false;
}

void ExitPopHandler::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void ExitPopHandler::OpenExitPrompt() {
    // The web page is considered only while the native panel is closed, so this path does not put
    // one prompt over the other.
    if (auto* web = WebViewController::instance(); web && !isNativeExitOpened && web->exitPageIsThePrompt()) {
        web->BackPressedAction();
        return;
    }
    if (!isNativeExitOpened) open();
}

void ExitPopHandler::open() {
    if (ExitInNoNet) ExitInNoNet->setActive(true);
    popup_motion::slideIn(engine(), PopUp.get());
    for (const auto& button : {YesBtn, NoBtn}) {
        if (!button) continue;
        engine().tweens().killTweensOf(button.get());
        button->transform().setLocalScale({1, 1});
    }
    // Yes starts to grow at 0.4 s, just as the panel's 0.4 s slide ends, and No follows 0.1 s
    // later.
    popup_motion::growIn(engine(), YesBtn.get(), 0.4f);
    popup_motion::growIn(engine(), NoBtn.get(), 0.5f);
    isNativeExitOpened = true;
}

void ExitPopHandler::close() {
    if (ExitInNoNet) ExitInNoNet->setActive(false);
    isNativeExitOpened = false;
}

void ExitPopHandler::NoClick() {
    close();
}

void ExitPopHandler::YesClick() {
    leaveGame();
}

}  // namespace game
