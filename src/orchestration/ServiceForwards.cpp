/*
 * Passes the orchestrator's requests on to whichever part of the game can serve them. The target
 * is looked up at the moment of the call and no pointer to it is kept, so a part may come or go
 * between two calls. A request that finds no target is dropped, not queued: nothing here repeats
 * it once the part arrives. The only state is the owner, needed to reach the engine's scene
 * manager.
 */
#include "orchestration/ServiceForwards.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/MoreGamesHandler.h"
#include "platform/PhoneBridge.h"
#include "services/PlayServicesHandler.h"
#include "services/ServicePlatforms.h"
#include "services/WebViewController.h"

namespace game {

namespace {
constexpr const char* kPushScene = "PushController";
}  // namespace

void ServiceForwards::autoSignIn() const {
    engine::logInfo("------------ Call PlayServices CheckAutoSignIn");
    if (auto* services = AdManagerHooks::services())
        services->CheckAutoSignIn();
    else
        engine::logInfo("game services not there: no sign-in");
}

void ServiceForwards::submitScore(int score) const {
    if (auto* services = AdManagerHooks::services())
        services->SubmitScore(score);
    else
        engine::logInfo("SubmitScore: no game services");
}

void ServiceForwards::unlockAchievements(int level) const {
    if (auto* services = AdManagerHooks::services())
        services->Check_UnlockAchievement(level);
    else
        engine::logInfo("UnlockAchievements: no game services");
}

void ServiceForwards::showLeaderboards() const {
    if (auto* handler = PlayServicesHandler::instance())
        handler->ShowLeaderBoards();
    else
        engine::logInfo("ShowLeaderBoards: no game services");
}

// Like the leaderboards, this asks the PlayServicesHandler instance itself, while sign-in, scores
// and unlocks use the services that AdManagerHooks holds; each route needs its own null check.
void ServiceForwards::showAchievements() const {
    if (auto* handler = PlayServicesHandler::instance())
        handler->ShowAchievements();
    else
        engine::logInfo("ShowAchievements: no game services");
}

void ServiceForwards::showLevelCompleteMoreGames() const {
    if (auto* panel = AdManagerHooks::lcMoreGames())
        panel->ShowLCMoreGames();
    else
        engine::logInfo("ShowLCMoreGames: no more-games panel");
}

// Silent without a panel, unlike the show call, since there is then nothing to hide.
void ServiceForwards::hideLevelCompleteMoreGames() const {
    if (auto* panel = AdManagerHooks::lcMoreGames()) panel->HideLCMoreGames();
}

void ServiceForwards::buildMoreGamesList(int count) const {
    if (MoreGamesHandler::instance())
        MoreGamesHandler::instance()->CreateMGList(count);
    else
        engine::logInfo("CreateMGList: no more-games panel yet, it takes its pictures when it opens");
}

// The phone bridge is asked only when there is no web-view controller, so one call never shows the
// text twice. With neither, the text ends up in the log alone.
void ServiceForwards::showToast(const std::string& text) const {
    if (auto* web = WebViewController::instance())
        web->ShowToastMsg(text);
    else if (auto* bridge = ServicePlatforms::bridge())
        bridge->ShowToastMessage(text);
    else
        engine::logInfo("toast (nowhere to show it): ", text);
}

void ServiceForwards::preloadWebPages() const {
    if (auto* web = WebViewController::instance())
        web->LoadDummyUrls();
    else
        engine::logInfo("LoadDummyUrls: no web-view controller");
}

void ServiceForwards::openPushScene() const {
    if (auto* scenes = owner_.engine().system<engine::SceneManager>())
        scenes->loadScene(kPushScene);
    else
        engine::logWarning("GoToPush: no scenes");
}

}  // namespace game
