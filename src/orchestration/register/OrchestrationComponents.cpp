/*
 * Tells the component registry which orchestration types content can create and which of their
 * fields it can fill in. Each entry ties a name used by content to a C++ type, and each field name
 * to a member pointer. The strings are therefore a contract with the content, while the C++ names
 * can change freely as long as the strings stay. A member without an entry here is not filled in
 * through this table.
 */
#include "orchestration/register/OrchestrationComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "orchestration/AdManager.h"
#include "orchestration/AllAdsHandler.h"
#include "orchestration/FacebookAdHandler.h"
#include "orchestration/GameAdController.h"
#include "orchestration/KeepAcrossScenes.h"
#include "orchestration/MenuAdPageHandler.h"
#include "orchestration/MiniVideoAdController.h"
#include "orchestration/MoreGamesHandler.h"
#include "orchestration/MoreGamesTile.h"
#include "orchestration/SplashMovie.h"
#include "orchestration/VideoController.h"
#include "orchestration/VisitCountLabel.h"
#include "orchestration/XMLLoadHandler.h"

namespace game {

// Pairs each listed Games value with the text that stands for it, so the enum can be handled by
// name instead of by number. A value added to Games needs its own pair here, and changing a string
// changes the name content has to use.
ENGINE_ENUM_NAMES(MoreGamesTile::Games, {MoreGamesTile::Games::Game1, "Game1"},
                  {MoreGamesTile::Games::Game2, "Game2"}, {MoreGamesTile::Games::Game3, "Game3"},
                  {MoreGamesTile::Games::Game4, "Game4"}, {MoreGamesTile::Games::Game5, "Game5"})

void registerOrchestrationComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // Everything it reads comes from the documents and the remote settings, nothing from the scene.
    registry.add<XMLLoadHandler>("XMLLoadHandler");
    // WelcomeGiftReward is the amount the welcome page passes on when the gift is claimed.
    // TermsOfServiceUrl and PrivacyPolicyUrl, which that page also reads from AdManager, are not
    // in this list, so a value for them has to come from somewhere other than these fields.
    registry.add<AdManager>(
        "AdManager", field("Loading", &AdManager::Loading), field("menuAdDelay", &AdManager::menuAdDelay),
        field("PopUpDelayTime", &AdManager::PopUpDelayTime),
        field("WelcomeGiftReward", &AdManager::WelcomeGiftReward),
        field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo),
        field("Canvasobj", &AdManager::Canvasobj), field("FacebookPageUrl", &AdManager::FacebookPageUrl),
        field("YoutubeChannelUrl", &AdManager::YoutubeChannelUrl),
        field("TwitterPageUrl", &AdManager::TwitterPageUrl),
        field("InstagramPageUrl", &AdManager::InstagramPageUrl),
        field("DeveloperPageUrl", &AdManager::DeveloperPageUrl));
    registry.add<AllAdsHandler>("AllAdsHandler", field("AdmobAdUnitID", &AllAdsHandler::AdmobAdUnitID),
                                field("AdmobRewardID", &AllAdsHandler::AdmobRewardID));
    // Registered by name alone: content can place this component but has no field to set on it.
    // The same goes for KeepAcrossScenes below.
    registry.add<FacebookAdHandler>("FacebookAdHandler");
    registry.add<KeepAcrossScenes>("KeepAcrossScenes");
    registry.add<SplashMovie>("SplashMovie", field("clip", &SplashMovie::clip));
    // Content knows some components and fields by older names; the registered strings keep them.
    registry.add<VisitCountLabel>("Session_N_PageNav_CountDisplay",
                                  field("isSessionNavteCount", &VisitCountLabel::showsLaunchCount),
                                  field("pageType", &VisitCountLabel::pageType));
    registry.add<VideoController>("VideoController", field("raycastTarget", &VideoController::raycastTarget));
    registry.add<GameAdController>("GameAdController", field("CloseFillImg", &GameAdController::CloseFillImg),
                                   field("CloseBtn", &GameAdController::CloseBtn),
                                   field("CurrentGameAdIndex", &GameAdController::CurrentGameAdIndex));
    // CloseBtn is also a field name of GameAdController. Each entry has its own field list bound
    // to its own type, so the names may repeat between components.
    registry.add<MenuAdPageHandler>("MenuAdPageHandler", field("MenuAdImg", &MenuAdPageHandler::MenuAdImg),
                                    field("MenuAdImgNew", &MenuAdPageHandler::MenuAdImgNew),
                                    field("CloseBtn", &MenuAdPageHandler::CloseBtn),
                                    field("Panel", &MenuAdPageHandler::Panel));
    registry.add<MoreGamesHandler>("MoreGamesHandler", field("MGList", &MoreGamesHandler::MGList),
                                   field("resultPages", &MoreGamesHandler::resultPages));
    // The registered name differs from the class name here too. Making the string match the class
    // would leave content that uses the present name without its component.
    registry.add<MoreGamesTile>("Internaladvertisement", field("Gameimage", &MoreGamesTile::Gameimage),
                                field("Advertisementgames", &MoreGamesTile::Advertisementgames));
    // Listed separately from VideoController although both offer raycastTarget, since each add
    // call covers just the type it names.
    registry.add<MiniVideoAdController>("MiniVideoAdController",
                                        field("raycastTarget", &MiniVideoAdController::raycastTarget));
}

}  // namespace game
