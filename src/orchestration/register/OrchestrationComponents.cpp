/*
 * Makes the orchestration components known to the engine's ComponentRegistry in one call. Two of
 * them are added directly by type and name, while the others register through their own static
 * reflect function, which receives the same registry.
 */
#include "orchestration/register/OrchestrationComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "orchestration/AdManager.h"
#include "orchestration/AllAdsHandler.h"
#include "orchestration/FacebookAdHandler.h"
#include "orchestration/GameAdController.h"
#include "orchestration/Internaladvertisement.h"
#include "orchestration/KeepAcrossScenes.h"
#include "orchestration/MenuAdPageHandler.h"
#include "orchestration/MiniVideoAdController.h"
#include "orchestration/MoreGamesHandler.h"
#include "orchestration/Session_N_PageNav_CountDisplay.h"
#include "orchestration/SplashMovie.h"
#include "orchestration/VideoController.h"
#include "orchestration/XMLLoadHandler.h"

namespace game {

void registerOrchestrationComponents(engine::ComponentRegistry& registry) {
    // Everything it reads comes from the documents and the remote settings, nothing from the scene.
    registry.add<XMLLoadHandler>("XMLLoadHandler");
    AdManager::reflect(registry);
    AllAdsHandler::reflect(registry);
    FacebookAdHandler::reflect(registry);
    // Added like XMLLoadHandler, with nothing but its type and the name string, so renaming the
    // class does not change the name it is registered under.
    registry.add<KeepAcrossScenes>("KeepAcrossScenes");
    SplashMovie::reflect(registry);
    Session_N_PageNav_CountDisplay::reflect(registry);
    VideoController::reflect(registry);
    GameAdController::reflect(registry);
    MenuAdPageHandler::reflect(registry);
    MoreGamesHandler::reflect(registry);
    Internaladvertisement::reflect(registry);
    MiniVideoAdController::reflect(registry);
}

}  // namespace game
