/*
 * Runs the follow panel as a rotation over four networks, showing at most one button at a time.
 * Open() fills in the reward labels and hands over to PickButton(), which looks for an unused
 * network starting from the saved turn. A click calls the orchestrator's operation and then picks
 * again. The used marks and the turn live in Prefs, so the rotation goes on from there when the
 * panel is opened again.
 */
#include "services/SocialBtnsController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/SocialOrchestration.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {

// The networks by the numbers of the saved turn, in the order the panel goes through them.
enum Network { kFacebook = 0, kYoutube = 1, kTwitter = 2, kInstagram = 3 };

bool used(int network) {
    switch (network) {
        case kFacebook:
            return Prefs::get(SavedKeys::FacebookUsed);
        case kYoutube:
            return Prefs::get(SavedKeys::YoutubeUsed);
        case kTwitter:
            return Prefs::get(SavedKeys::TwitterUsed);
        case kInstagram:
        default:
            return Prefs::get(SavedKeys::InstagramUsed);
    }
}

void setCoins(const engine::Ref<engine::Text>& label, int coins) {
    if (label) label->text = std::to_string(coins);
}

}  // namespace

void SocialBtnsController::onCreate() {
    instance_ = this;
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    // Each handler captures this, so its registration is given the component's lifetime().
    auto add = [&](const char* name, void (SocialBtnsController::*op)()) {
        ui->commands().add(
            std::string("SocialBtns.") + name, [this, op](const engine::CommandCall&) { (this->*op)(); },
            lifetime());
    };
    add("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick);
    add("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick);
    add("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick);
    add("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
}

void SocialBtnsController::onEnable() {
    Open();
}

void SocialBtnsController::onDestroy() {
    // A panel destroyed after another has taken over leaves the newer pointer in place.
    if (instance_ == this) instance_ = nullptr;
}

// The order has to match the Network numbers, because PickButton() indexes this array with
// BtnType. An entry is null when its button is not set.
std::array<engine::GameObject*, SocialBtnsController::kNetworks> SocialBtnsController::buttons() const {
    return {FacebookBtn.get(), YoutubeBtn.get(), TwitterBtn.get(), InstagramBtn.get()};
}

void SocialBtnsController::hideAll() {
    for (auto* b : buttons())
        if (b) b->setActive(false);
}

void SocialBtnsController::Open() {
    // Activating the panel runs onEnable, which opens it; only the first call goes on from here.
    if (!gameObject().activeSelf()) {
        gameObject().setActive(true);
        return;
    }
    setCoins(FBCoinsTxt, FBRewardCoins);
    setCoins(YoutubeCoinsTxt, YoutubeRewardCoins);
    setCoins(TwitterCoinsTxt, TwitterRewardCoins);
    setCoins(InstagramCoinsTxt, InstagramRewardCoins);
    BtnType = Prefs::get(SavedKeys::SocialBtnType);
    hideAll();
    PickButton();
}

void SocialBtnsController::Close() {
    gameObject().setActive(false);
}

// Walks from the saved turn to the first unused network. With a saved 2, Twitter used and
// Instagram not, it saves 3, moves on to Instagram, shows that button and saves 4; the next call
// then starts again at 0.
void SocialBtnsController::PickButton() {
    hideAll();
    IsFoundPossibility = false;
    bool anyLeft = false;
    for (int i = 0; i < kNetworks; ++i) anyLeft = anyLeft || !used(i);
    // With all four used, the buttons stay hidden and the saved turn is left as it was.
    if (!anyLeft) return;
    BtnType = Prefs::get(SavedKeys::SocialBtnType);
    // A saved 4 (after Instagram) starts again at Facebook; anything else out of range too.
    if (BtnType < 0 || BtnType >= kNetworks) BtnType = 0;
    // Four tries with the wrap below reach every network from any start: if only Facebook is left
    // and the turn is 1, the fourth try finds it.
    for (int tries = 0; tries < kNetworks && !IsFoundPossibility; ++tries) {
        if (!used(BtnType)) {
            if (auto* b = buttons()[std::size_t(BtnType)]) b->setActive(true);
            Prefs::set(SavedKeys::SocialBtnType, BtnType + 1);
            IsFoundPossibility = true;
        } else {
            Prefs::set(SavedKeys::SocialBtnType, BtnType + 1);
            BtnType = (BtnType + 1) % kNetworks;
        }
    }
}

// The operation comes first because it marks the network as used, so that PickButton() then passes
// over it. Without an orchestrator nothing is marked and the click only moves the turn on. The
// other three handlers work the same way.
void SocialBtnsController::FacebookBtnClick() {
    if (auto* o = SocialOrchestration::instance()) o->FBLike(FBRewardCoins);
    PickButton();
}

void SocialBtnsController::YoutubeBtnClick() {
    if (auto* o = SocialOrchestration::instance()) o->YoutubeSubscribe(YoutubeRewardCoins);
    PickButton();
}

void SocialBtnsController::TwitterBtnClick() {
    if (auto* o = SocialOrchestration::instance()) o->TwitterFollow(TwitterRewardCoins);
    PickButton();
}

void SocialBtnsController::InstagramBtnClick() {
    if (auto* o = SocialOrchestration::instance()) o->InstagramFollow(InstagramRewardCoins);
    PickButton();
}

}  // namespace game
