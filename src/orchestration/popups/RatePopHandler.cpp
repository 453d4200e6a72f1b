/*
 * Runs the rate prompt from opening to closing and tells subscribers when the player has answered.
 * Open resets the stars, StarClick picks which of two buttons appears, and RateClick or
 * ThankYouClick saves IsRated, raises the success listeners and closes. The listener list is
 * shared by the whole program and does not depend on a prompt existing. Close also releases the
 * continuation that PopupsHook holds.
 */
#include "orchestration/popups/RatePopHandler.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/PopupMotion.h"
#include "orchestration/popups/PopupsHook.h"
#include "services/LinkSettings.h"
#include "services/Links.h"
#include "services/ServiceSettings.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
struct Listener {
    int id;
    RatePopHandler::RateSuccessCheck fn;
};
std::vector<Listener>& listeners() {
    // Built on first use, so subscribing works whatever order the program's static objects are set
    // up in.
    static std::vector<Listener> all;
    return all;
}
int nextListenerId = 0;

void setShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

int RatePopHandler::subscribeRateSuccess(RateSuccessCheck fn) {
    // The counter goes up before it is used: the first id is 1, ids are not reused, and 0 is free
    // to mean "not subscribed", as RateBtnHandler uses it.
    listeners().push_back({++nextListenerId, std::move(fn)});
    return nextListenerId;
}

void RatePopHandler::unsubscribeRateSuccess(int id) {
    std::erase_if(listeners(), [id](const Listener& l) { return l.id == id; });
}

void RatePopHandler::raiseRateSuccess() {
    // A copy: a listener may unsubscribe while it runs.
    const auto all = listeners();
    // A listener removed by an earlier one in this round is still called, and one added now waits
    // for the next raise.
    for (const auto& l : all)
        if (l.fn) l.fn();
}

void RatePopHandler::onCreate() {
    instance_ = this;
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "RatePop.Star",
            [this](const engine::CommandCall& call) {
                // A missing argument becomes 0, which the range check below turns away.
                const int n = call.argInt().value_or(0);
                if (n < 1 || n > kStars) {
                    engine::logError("RatePop.Star: needs a star count 1 to 5");
                    return;
                }
                StarClick(n);
            },
            lifetime());
        ui->commands().add(
            "RatePop.Rate", [this](const engine::CommandCall&) { RateClick(); }, lifetime());
        ui->commands().add(
            "RatePop.ThankYou", [this](const engine::CommandCall&) { ThankYouClick(); }, lifetime());
        ui->commands().add(
            "RatePop.Close", [this](const engine::CommandCall&) { Close(); }, lifetime());
    }
    PopupsHook::attach();
    gameObject().setActive(false);
}

void RatePopHandler::onDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    PopupsHook::detach();
}

void RatePopHandler::Open() {
    // The last visit's choice is wiped before the popup is shown, so it opens with no star filled
    // and neither button offered.
    stars_ = 0;
    for (const auto& star : FillStars) setShown(star, false);
    setShown(ThankYouBtn, false);
    setShown(RateBtn, false);
    if (AdManager* manager = AdManager::instance(); manager && Desc && !manager->settings.RateDesc.empty())
        Desc->text = manager->settings.RateDesc;
    gameObject().setActive(true);
    popup_motion::slideIn(engine(), PopUp.get());
}

void RatePopHandler::StarClick(int StarCount) {
    // Both buttons go first, so changing from 5 stars to 2 swaps the rate button for the
    // thank-you.
    setShown(RateBtn, false);
    setShown(ThankYouBtn, false);
    stars_ = StarCount;
    // Star i is filled while i < StarCount: 3 stars fill indexes 0, 1 and 2, and since 3 is below
    // kStarsToRate the thank-you button shows.
    for (std::size_t i = 0; i < FillStars.size(); ++i) setShown(FillStars[i], int(i) < StarCount);
    setShown(StarCount >= kStarsToRate ? RateBtn : ThankYouBtn, true);
}

void RatePopHandler::ThankYouClick() {
    // A thank-you counts as rated too, so rate buttons that start later are off.
    Prefs::set(SavedKeys::IsRated, true);
    raiseRateSuccess();
    Close();
}

void RatePopHandler::RateClick() {
    Prefs::set(SavedKeys::IsRated, true);
    // An empty page skips only the link; the saved flag, the coins and the listeners do not depend
    // on it.
    const std::string page = LinkSettings::get().storePageOf(ServiceSettings::get().applicationId);
    if (page.empty())
        engine::logError("rate: the application id is not a store id");
    else
        Links::open(page);
    if (AdManager* manager = AdManager::instance(); manager && manager->settings.RateCoins > 0)
        PopupsHook::payCoinsLater(manager->settings.RateCoins, RewardDescType::Rating);
    raiseRateSuccess();
    Close();
}

void RatePopHandler::Close() {
    // The hook clears the continuation as it runs it, so a second Close finds nothing left to run.
    PopupsHook::get().RatePopupCheckDone();
    gameObject().setActive(false);
}

void RatePopHandler::closePopup() {
    PopupsHook::get().RatePopupCheckDone();
}

}  // namespace game
