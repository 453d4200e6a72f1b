/*
 * Turns a reward amount into a popup and, once claimed, into wallet coins. Show hands over to Open
 * on the live instance, which gathers the amount in coins_ and clears claimed_. A claim, pressed
 * directly or following a watched video, goes through StoreManager and then hides the object.
 * claimed_ doubles as the idle state: while it is true, coins_ is already paid and the next Open
 * may overwrite it.
 */
#include "orchestration/popups/CoinsClaimPopHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/PopupMotion.h"
#include "orchestration/popups/PopupsHook.h"
#include "wallet/StoreManager.h"

namespace game {

void CoinsClaimPopHandler::onCreate() {
    instance_ = this;
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "CoinsClaimPop.Claim", [this](const engine::CommandCall&) { Claim(); }, lifetime());
        ui->commands().add(
            "CoinsClaimPop.WatchVideo", [this](const engine::CommandCall&) { WatchVideo(); }, lifetime());
    }
    PopupsHook::attach();
    gameObject().setActive(false);
}

void CoinsClaimPopHandler::onDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    PopupsHook::detach();
}

void CoinsClaimPopHandler::Show(int coins, RewardDescType type) {
    if (coins <= 0) return;
    if (!instance_) {
        engine::logWarning("no coin-claim popup: a reward of ", coins, " coins is dropped");
        return;
    }
    instance_->Open(coins, type);
}

std::string CoinsClaimPopHandler::describe(RewardDescType type) {
    using T = RewardDescType;
    switch (type) {
        case T::WelcomeGift:
            return "Welcome gift!";
        case T::WatchVideo:
            return "Thanks for watching!";
        case T::Sharing:
            return "Thanks for sharing!";
        case T::Rating:
            return "Thanks for rating!";
        case T::Notification:
            return "Daily bonus!";
        case T::Other:
            break;
    }
    return "Reward!";
}

// With 50 coins unclaimed and 30 arriving, coins_ becomes 80 and the label reads "+80"; after a
// claim, the same 30 starts afresh. The description is that of the latest reward only.
void CoinsClaimPopHandler::Open(int coins, RewardDescType type) {
    // A reward that arrives while another waits is added to it, so neither is lost.
    coins_ = claimed_ ? coins : coins_ + coins;
    claimed_ = false;
    videoAsked_ = false;
    ++opening_;
    if (Desc) Desc->text = std::string("+").append(std::to_string(coins_));
    if (RewardDesc) RewardDesc->text = describe(type);
    const bool offerVideo = AdManager::instance() && AdManager::instance()->RewardToWatchAnotherVideo > 0;
    if (VideoBtn) VideoBtn->setActive(offerVideo);
    gameObject().setActive(true);
    popup_motion::slideIn(engine(), PopUp.get());
    popup_motion::growIn(engine(), CloseBtn.get(), 0.3f);
}

void CoinsClaimPopHandler::Claim() {
    if (claimed_) return;
    // Set before the credit, so a second press finds the claim taken and pays nothing.
    claimed_ = true;
    StoreManager::AddCoins(coins_, 0);
    engine::logInfo("coin claim: ", coins_, " coins credited");
    Close();
}

void CoinsClaimPopHandler::WatchVideo() {
    AdManager* manager = AdManager::instance();
    if (claimed_ || videoAsked_ || !manager) return;
    // Blocks further requests until the answer comes; a skipped video clears it again, so the
    // player can retry.
    videoAsked_ = true;
    const int opening = opening_;
    manager->ShowRewardVideoWithCallback([this, opening](bool watched) {
        // The static instance_ is compared first because this object may be gone when the answer
        // arrives; its members may be read only after that test passes.
        if (instance_ != this || opening != opening_ || claimed_) return;
        videoAsked_ = false;
        if (!watched) return;  // the popup stays; its own amount can still be claimed
        if (AdManager::instance()) coins_ += AdManager::instance()->RewardToWatchAnotherVideo;
        Claim();
    });
}

// Closing without a claim leaves claimed_ false, so the waiting coins are carried into the next
// Open.
void CoinsClaimPopHandler::Close() {
    gameObject().setActive(false);
}

}  // namespace game
