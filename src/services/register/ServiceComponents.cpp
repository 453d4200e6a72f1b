#include "services/register/ServiceComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/FBLikeHandler.h"
#include "services/FBShareHandler.h"
#include "services/InstagramFollowHandler.h"
#include "services/Notifynow.h"
#include "services/PhpEventHandler.h"
#include "services/PlayServicesHandler.h"
#include "services/PushController.h"
#include "services/ServicePagesView.h"
#include "services/ShowAchHandler.h"
#include "services/ShowLBHandler.h"
#include "services/SocialBtnsController.h"
#include "services/TwitterFollowHandler.h"
#include "services/WebViewController.h"
#include "services/YoutubeSubscribeHandler.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<PlayServicesHandler>(
        "PlayServicesHandler", field("mAuthenticating", &PlayServicesHandler::mAuthenticating),
        field("UnlockAchievementsInLvls", &PlayServicesHandler::UnlockAchievementsInLvls));
    registry.add<Notifynow>("Notifynow", field("Allnotificaiontexts", &Notifynow::Allnotificaiontexts),
                            field("AllTimervalueinhrs", &Notifynow::AllTimervalueinhrs),
                            field("Timervalueinhrs", &Notifynow::Timervalueinhrs));
    registry.add<PhpEventHandler>("PhpEventHandler", field("EventURL", &PhpEventHandler::EventURL));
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
    registry.add<FBLikeHandler>("FBLikeHandler", field("RewardCoins", &FBLikeHandler::RewardCoins));
    registry.add<FBShareHandler>("FBShareHandler", field("RewardCoins", &FBShareHandler::RewardCoins));
    registry.add<InstagramFollowHandler>("InstagramFollowHandler",
                                         field("RewardCoins", &InstagramFollowHandler::RewardCoins));
    registry.add<TwitterFollowHandler>("TwitterFollowHandler",
                                       field("RewardCoins", &TwitterFollowHandler::RewardCoins));
    registry.add<YoutubeSubscribeHandler>("YoutubeSubscribeHandler",
                                          field("RewardCoins", &YoutubeSubscribeHandler::RewardCoins));
    registry.add<ShowLBHandler>("ShowLBHandler");
    registry.add<ShowAchHandler>("ShowAchHandler");
}

}  // namespace game
