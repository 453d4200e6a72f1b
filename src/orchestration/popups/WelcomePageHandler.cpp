/*
 * Runs the first-launch page: its five commands accept, claim the gift, leave the game or open the
 * two legal links. Accepting and claiming both end in Close, which hides the page and hands
 * control back to the orchestrator's LoadFirstScene. Only accepting saves the consent flag, so
 * that call decides whether the page comes up again.
 */
#include "orchestration/popups/WelcomePageHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/IAPCallbacksHandler.h"
#include "orchestration/popups/PopupMotion.h"
#include "orchestration/popups/PopupsHook.h"
#include "platform/PhoneBridge.h"
#include "services/Links.h"
#include "services/ServicePlatforms.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void leaveGame() {
    if (auto* bridge = ServicePlatforms::bridge()) {
        bridge->leaveGame();
        return;
    }
    engine::logError("no phone bridge: cannot leave the game");
}

void WelcomePageHandler::onCreate() {
    instance_ = this;
    if (auto* ui = engine::UiSystem::of(engine())) {
        // The stored command copies this and the method pointer, so it holds no reference to the
        // locals of onCreate after that returns.
        auto add = [&](const char* name, void (WelcomePageHandler::*op)()) {
            ui->commands().add(
                name, [this, op](const engine::CommandCall&) { (this->*op)(); }, lifetime());
        };
        add("WelcomePage.Accept", &WelcomePageHandler::Acceptbuttonclicked);
        add("WelcomePage.Claim", &WelcomePageHandler::claimBtnClick);
        add("WelcomePage.Decline", &WelcomePageHandler::Closeappclicked);
        add("WelcomePage.Terms", &WelcomePageHandler::Termsbuttonclicked);
        add("WelcomePage.Privacy", &WelcomePageHandler::Privacypolicyclicked);
    }
    PopupsHook::attach();
    gameObject().setActive(false);
}

void WelcomePageHandler::onDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    PopupsHook::detach();
}

void WelcomePageHandler::Open() {
    engine::logDesign(LogText::welcomeGiftOpen);
    gameObject().setActive(true);
    popup_motion::slideIn(engine(), PopUp.get());
}

void WelcomePageHandler::Acceptbuttonclicked() {
    // The flag must be saved before Close, because Close goes straight on to LoadFirstScene, which
    // reopens the page when consent is not saved.
    Prefs::set(SavedKeys::IsGotWelcomeGift, true);
    Close();
}

void WelcomePageHandler::claimBtnClick() {
    // The command can be run by name as well as by the button, so the button's state is checked
    // here too.
    if (ClaimBtn && !ClaimBtn->interactable()) return;
    // Open does not turn the button back on, so a second claim on the reopened page stops at the
    // check above.
    if (ClaimBtn) ClaimBtn->setInteractable(false);
    const int gift = AdManager::instance() ? AdManager::instance()->WelcomeGiftReward : 0;
    // The reward step pays nothing for this reward type: the button only thanks and closes.
    IAPCallbacksHandler::AddCoins(gift, RewardDescType::WelcomeGift, RewardType::WelcomeGift);
    Close();
}

void WelcomePageHandler::Close() {
    // Hiding comes first: LoadFirstScene may open this page again, and hiding it afterwards would
    // undo that.
    gameObject().setActive(false);
    // Without consent saved this opens the page again.
    if (AdManager::instance()) AdManager::instance()->LoadFirstScene();
}

void WelcomePageHandler::Closeappclicked() {
    // Nothing is saved here, so declining leaves consent as it was.
    leaveGame();
}

void WelcomePageHandler::Termsbuttonclicked() {
    // The address lives on the orchestrator; without one the tap does nothing.
    if (AdManager::instance()) Links::open(AdManager::instance()->TermsOfServiceUrl);
}

void WelcomePageHandler::Privacypolicyclicked() {
    if (AdManager::instance()) Links::open(AdManager::instance()->PrivacyPolicyUrl);
}

}  // namespace game
