/*
 * Runs a reward popup that holds back its claim buttons for the first seconds. Open resets the
 * timer and the payment flag, shows one design and saves the index of the next, while onLateUpdate
 * counts time and then reveals the buttons. A direct claim and a watched video both end in pay,
 * which lets one payment through per opening, and then hide the object. The amounts come from the
 * command's argument, read by coinsOf.
 */
#include "orchestration/popups/DailyRewardPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/PopupMotion.h"
#include "orchestration/popups/PopupsHook.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace game {

namespace {
// The binding's coin amount; a missing or bad one pays nothing (and says so when it is bad).
int coinsOf(const engine::CommandCall& call) {
    if (call.argument.empty()) return 0;
    const auto coins = call.argInt();
    // The test for a missing value has to come before the dereference. An explicit 0 passes
    // without a log line and is ignored later by pay.
    if (!coins || *coins < 0) {
        engine::logError("DailyReward: \"", call.argument, "\" is not a coin amount; nothing is paid");
        return 0;
    }
    return *coins;
}
}  // namespace

void DailyRewardPopup::onCreate() {
    instance_ = this;
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "DailyReward.Claim",
            [this](const engine::CommandCall& call) { ClaimRewardbuttonfunction(coinsOf(call)); },
            lifetime());
        ui->commands().add(
            "DailyReward.WatchVideo",
            [this](const engine::CommandCall& call) { Watchvideorewardbuttonfunction(coinsOf(call)); },
            lifetime());
    }
    Popuptype = Prefs::get(SavedKeys::Dailyrewardpopup);
    // The saved index may not fit the current list: with 3 designs only 0 to 2 are valid, so a
    // stored 5 falls back to 0.
    if (Popuptype < 0 || Popuptype >= designCount()) Popuptype = 0;
    for (const auto& design : Rewardpopuptypes)
        if (design) design->setActive(false);
    PopupsHook::attach();
    gameObject().setActive(false);
}

void DailyRewardPopup::onDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    PopupsHook::detach();
}

void DailyRewardPopup::onEnable() {
    Popupopened = true;
}

void DailyRewardPopup::onDisable() {
    Popupopened = false;
}

void DailyRewardPopup::EnableDailyrewardpopup() {
    Sessioncount = Prefs::get(SavedKeys::SessionCount);
    Open();
}

void DailyRewardPopup::Open() {
    // A fresh 3 s for every opening: a count left from an earlier opening would show the claim
    // buttons early.
    timervalue = 0;
    ++opening_;
    paid_ = false;
    gameObject().setActive(true);
    engine::logInfo("DailyReward popuptype=", Popuptype);
    // Checked again because Popuptype and the design list are public and may have changed since
    // onCreate.
    if (Popuptype < 0 || Popuptype >= designCount()) Popuptype = 0;
    for (const auto& design : Rewardpopuptypes)
        if (design) design->setActive(false);
    // Stays -1 when the list is empty or the chosen slot holds no object.
    shown_ = -1;
    if (designCount() > 0) {
        if (auto& design = Rewardpopuptypes[std::size_t(Popuptype)]) {
            design->setActive(true);
            popup_motion::slideIn(engine(), design.get());
            shown_ = Popuptype;
        }
    }
    for (const auto& button : Allclaimsbuttons)
        if (button) button->setActive(false);
    // Steps on only after the current design is shown, so shown_ keeps the one on screen. With 3
    // designs, 2 wraps to 0; the test for an empty list avoids a modulo by zero.
    Popuptype = designCount() > 0 ? (Popuptype + 1) % designCount() : 0;
    // Saved now: the next launch shows the next design even when this one is never closed.
    Prefs::set(SavedKeys::Dailyrewardpopup, Popuptype);
    if (AdManager::instance()) AdManager::instance()->prompts().dailyRewardOpened = true;
}

void DailyRewardPopup::onLateUpdate(float dt) {
    if (!Popupopened) return;
    // Time stands still here but is not reset: 1.2 s counted before the page opened still count
    // after it closes.
    if (AdManager::instance() && AdManager::instance()->menuHouseAd().pageOpen) return;
    timervalue += dt;
    if (timervalue >= kRevealSeconds) {
        EnableAllClaimButtons();
        // Counting starts over, so the reveal runs again about every 3 s while the popup is open.
        // Buttons already active are skipped there, which keeps their animation from restarting.
        timervalue = 0;
    }
}

void DailyRewardPopup::EnableAllClaimButtons() {
    for (const auto& button : Allclaimsbuttons) {
        if (!button || button->activeSelf()) continue;
        button->setActive(true);
        popup_motion::growIn(engine(), button.get(), 0, 0.4f);
    }
}

void DailyRewardPopup::pay(int coins) {
    // An amount of 0 leaves paid_ unset, so it does not use up the opening's one payment.
    if (coins <= 0 || paid_) return;
    paid_ = true;
    StoreManager::AddCoins(coins, 0);
    engine::logInfo("DailyReward: ", coins, " coins credited");
}

void DailyRewardPopup::ClaimRewardbuttonfunction(int coins) {
    // The command can arrive while the popup is not open; then nothing is paid, and hiding is
    // merely repeated.
    if (Popupopened) pay(coins);
    gameObject().setActive(false);
}

void DailyRewardPopup::Watchvideorewardbuttonfunction(int coins) {
    AdManager* manager = AdManager::instance();
    if (!manager) return;
    const int opening = opening_;
    manager->ShowRewardVideoWithCallback([this, opening, coins](bool watched) {
        if (instance_ != this || !watched) return;        // a skipped video leaves the popup open
        if (opening != opening_ || !Popupopened) return;  // this opening is over: nothing to pay
        pay(coins);
        gameObject().setActive(false);
    });
}

}  // namespace game
