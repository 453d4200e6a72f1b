/*
 * Ties the names that content uses for service components to the C++ classes and members behind
 * them. Each add call pairs a component name with a class, and each field call pairs a text name
 * with a pointer to the member that holds the value. The registry belongs to the caller, and
 * nothing is kept here between calls. The strings are a contract with content: a member can be
 * renamed freely as long as its string stays, while a changed string no longer matches content
 * written with the old one.
 */
#include "services/register/ServiceComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/PhpEventHandler.h"
#include "services/PlayServicesHandler.h"
#include "services/PushController.h"
#include "services/ReminderSeries.h"
#include "services/ServicePagesView.h"
#include "services/ShowAchHandler.h"
#include "services/ShowLBHandler.h"
#include "services/SocialBtnsController.h"
#include "services/SocialButton.h"
#include "services/WebViewController.h"

namespace game {

// Text names for the enumerators, so that content can give a SocialButton's network as a word. A
// new enumerator needs its own pair here, spelled the way content will write it.
ENGINE_ENUM_NAMES(SocialButton::Network, {SocialButton::Network::FacebookLike, "FacebookLike"},
                  {SocialButton::Network::FacebookShare, "FacebookShare"},
                  {SocialButton::Network::InstagramFollow, "InstagramFollow"},
                  {SocialButton::Network::TwitterFollow, "TwitterFollow"},
                  {SocialButton::Network::YoutubeSubscribe, "YoutubeSubscribe"})

void registerServiceComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // The pointer to member carries the type of the value, so changing a member's type also
    // changes what content has to supply under that name.
    registry.add<PlayServicesHandler>(
        "PlayServicesHandler", field("mAuthenticating", &PlayServicesHandler::mAuthenticating),
        field("UnlockAchievementsInLvls", &PlayServicesHandler::UnlockAchievementsInLvls));
    // Content knows it, and its texts, by their older names.
    registry.add<ReminderSeries>("Notifynow",
                                 field("Allnotificaiontexts", &ReminderSeries::AllNotificationTexts),
                                 field("AllTimervalueinhrs", &ReminderSeries::AllTimervalueinhrs),
                                 field("Timervalueinhrs", &ReminderSeries::Timervalueinhrs));
    registry.add<PhpEventHandler>("PhpEventHandler", field("EventURL", &PhpEventHandler::EventURL));
    // Registered without fields: content can place the component by name but has no values to set
    // on it here.
    registry.add<WebViewController>("WebViewController");
    registry.add<ServicePagesView>("ServicePagesView", field("exitPage", &ServicePagesView::exitPage),
                                   field("exitLinkText", &ServicePagesView::exitLinkText),
                                   field("moreGamesPage", &ServicePagesView::moreGamesPage),
                                   field("moreGamesLinkText", &ServicePagesView::moreGamesLinkText),
                                   field("scoresPage", &ServicePagesView::scoresPage),
                                   field("scoresTitle", &ServicePagesView::scoresTitle),
                                   field("scoresList", &ServicePagesView::scoresList),
                                   field("toast", &ServicePagesView::toast),
                                   field("toastText", &ServicePagesView::toastText),
                                   field("toastSeconds", &ServicePagesView::toastSeconds),
                                   field("reminderCheckSeconds", &ServicePagesView::reminderCheckSeconds));
    registry.add<PushController>("PushController", field("list", &PushController::list),
                                 field("summary", &PushController::summary),
                                 field("backScene", &PushController::backScene),
                                 field("refreshSeconds", &PushController::refreshSeconds));
    // Four networks, each with a button, a coin text and a reward amount. Facebook is the uneven
    // one: its button is FacebookBtn, while its text and reward start with FB. FacebookShare has
    // no separate set, although the Network enum lists it beside FacebookLike.
    registry.add<SocialBtnsController>(
        "SocialBtnsController", field("FacebookBtn", &SocialBtnsController::FacebookBtn),
        field("YoutubeBtn", &SocialBtnsController::YoutubeBtn),
        field("TwitterBtn", &SocialBtnsController::TwitterBtn),
        field("InstagramBtn", &SocialBtnsController::InstagramBtn),
        field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt),
        field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt),
        field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt),
        field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt),
        field("FBRewardCoins", &SocialBtnsController::FBRewardCoins),
        field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins),
        field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins),
        field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins));
    // This RewardCoins belongs to the single button and is a different value from the per-network
    // rewards registered for SocialBtnsController.
    registry.add<SocialButton>("SocialButton", field("network", &SocialButton::network),
                               field("RewardCoins", &SocialButton::RewardCoins));
    registry.add<ShowLBHandler>("ShowLBHandler");
    registry.add<ShowAchHandler>("ShowAchHandler");
}

}  // namespace game
