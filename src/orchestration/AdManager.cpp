// Creation, the start of the run and the launch: from the launch scene to build index 1.
#include "orchestration/AdManager.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/RemoteServices.h"
#include "orchestration/XMLLoadHandler.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

AdManager* AdManager::instance = nullptr;

namespace {
// The launch waits at most this long for menu-ad picture 0 before opening the menu scene.
constexpr float kMenuAdPictureWait = 4;
constexpr int kMenuSceneBuildIndex = 1;

engine::Task openMenuSceneAfter(AdManager* self, float waitTime, bool fromXml) {
    if (waitTime > 0) co_await engine::wait::seconds(waitTime);
    engine::logInfo("--------- Open Menu Scene 22 is menu loaded=", self->IsMenuadloaded);
    if (self->IsMenuLoaded) {
        engine::logInfo("--------- Open Menu Scene menu loaded break");
        co_return;
    }
    engine::logInfo("-------- CallToOpenMenuScene IsFromXml=", fromXml);
    if (auto* scenes = self->engine().system<engine::SceneManager>()) scenes->loadScene(kMenuSceneBuildIndex);
    self->IsMenuLoaded = true;
}
}  // namespace

AdManager::AdManager() {
    // The editor-side settings of the game live in the remote settings file.
    const RemoteConfigSettings& config = RemoteServices::get().config();
    Game_Category = config.gameCategory;
    Game_Resolution = config.gameResolution;
    Privacypolicyurl = config.privacyPolicyUrl;
    Termofserviceurl = config.termsOfServiceUrl;
    PhpEventUrl = config.usageEventUrl;
    GameName = config.gameName;
    settings = AdManagerSettings::fromSettings(config);
    adsHandlerSettings = AllAdsHandlerSettings::fromSettings(config);
}

AdManager::~AdManager() {
    if (instance == this) instance = nullptr;
    Orchestrator::clearInstance(this);
    SocialOrchestration::clearInstance(this);
    RemoteConfigHost::clearCurrent(this);
}

engine::SceneManager* AdManager::scenes() const {
    return engine().system<engine::SceneManager>();
}

double AdManager::runTime() const {
    return const_cast<AdManager*>(this)->engine().clock().time();
}

void AdManager::onCreate() {
    engine::logInfo("------ AdManager OnAwake 11");
    instance = this;
    Orchestrator::setInstance(this);
    SocialOrchestration::setInstance(this);
    RemoteConfigHost::setCurrent(this);
    CurrentMenuAdIndex = -1;
    settings.IsMoreGamesOn = 0;
    Sessionpopupopened = false;
    settings.LastAdShownTime = -float(settings.AdDelay);
    // The screen stays on for the whole run (the splash movie plays on its own object).
    SDL_DisableScreenSaver();
    // MenuAdUrl follows Game_Category through the settings (AdManagerSettings::fromSettings).
}

void AdManager::onEnable() {
    engine::logInfo("------ AdManager OnEnable 11");
    if (auto* manager = scenes())
        sceneLoaded_ =
            manager->onSceneLoaded([this](const engine::SceneInfo& scene) { OnSceneLoaded(scene); });
}

void AdManager::onDisable() {
    sceneLoaded_.reset();
}

void AdManager::onDestroy() {
    sceneLoaded_.reset();
    if (instance == this) instance = nullptr;
    Orchestrator::clearInstance(this);
    SocialOrchestration::clearInstance(this);
    RemoteConfigHost::clearCurrent(this);
}

void AdManager::onStart() {
    setLoadingShown(true);
    LoadFirstScene();

    const int launches = Prefs::get(SavedKeys::SessionCount) + 1;
    Prefs::set(SavedKeys::SessionCount, launches);
    SessionCount = launches;

    gameObject().setName("AdManager");
    SetInitialAdIndex(false);
    DailyRewardStartFromSessionCount = 2;
    PlayServicesStartFrom = 2;
    adsHandlerSettings.IsFBAdsOn = 0;

    Allpopups.clear();
    if (Canvasobj) {
        const auto& children = Canvasobj->children();
        // The last three children of the canvas are not popups (backdrop, toast, overlay).
        for (std::size_t i = 0; i + 3 < children.size(); ++i) Allpopups.emplace_back(children[i]);
    }

    Prefs::set(SavedKeys::LevelsPageNavigationCount, 0);
    Prefs::set(SavedKeys::UpgradePageNavigationCount, 0);
}

void AdManager::setLoadingShown(bool shown) {
    if (Loading) Loading->setActive(shown);
}

bool AdManager::isWelcomePageShown() const {
    auto* popups = AdManagerHooks::popups();
    return popups && popups->isWelcomePageShown();
}

void AdManager::setMenuAdImage(const RemotePicturePtr& picture) {
    if (auto* house = AdManagerHooks::houseAds())
        house->setMenuAdImage(picture);
    else
        menuAdImage_ = picture;
}

bool AdManager::menuAdImageInPlace() const {
    if (auto* house = AdManagerHooks::houseAds()) return house->menuAdImageInPlace();
    return menuAdImage_ != nullptr;
}

void AdManager::LoadFirstScene() {
    engine::logInfo("------- LoadFirstScene");
    setLoadingShown(false);
    if (!Prefs::has(SavedKeys::IsGotWelcomeGift)) {
        if (auto* popups = AdManagerHooks::popups()) {
            engine::logInfo("------Give welcome gift");
            popups->openWelcomePage();
            return;
        }
        // Without a welcome page in the game the gift is not required yet: the key stays unset, so
        // the page opens at the first launch after it exists.
        engine::logInfo("------Give welcome gift: no welcome page, going on to the menu scene");
    }
    if (IsMenuLoaded) return;

    engine::logInfo("------OpenMenuScene");
    setLoadingShown(true);
    float wait = 0;
    const bool xmlLoaded = XMLLoadHandler::Instance && XMLLoadHandler::Instance->IsXmlDataLoaded;
    if (!xmlLoaded) {
        engine::logInfo("--- OpenMenuScene from xmldata not loaded");
        if (!menuAdImageInPlace()) {
            engine::logInfo("Call OpenMenuScene from xmldata not loaded after 8sec");
            wait = kMenuAdPictureWait;
        }
    } else {
        engine::logInfo("--- OpenMenuScene from xmldataloaded MenuAdInPages[0]=", settings.MenuAdInPages[0]);
        if (settings.MenuAdInPages[0] != 0) {
            if (!menuAdImageInPlace()) {
                engine::logInfo("Call OpenMenuScene from xmldata loaded after 8sec");
                wait = kMenuAdPictureWait;
            }
        } else {
            engine::logInfo("Admanager call menuscene medu ad disabled case");
        }
    }
    OpenMenuScene(wait, false);
}

void AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    engine::logInfo("--------- Open Menu Scene");
    startCoroutine(openMenuSceneAfter(this, waitTime, IsFromXml));
}

void AdManager::OnSceneLoaded(const engine::SceneInfo& scene) {
    if (scene.buildIndex != kMenuSceneBuildIndex) return;
    setLoadingShown(false);
    engine::logInfo("Adinpages00=", settings.AdInPages[0], ":::IsMenuAdOpened=", IsMenuadloaded);
}

bool AdManager::isWifi_OR_Data_Availble() {
    return RemoteServices::get().reachable();
}

std::string_view toString(AdManager::RewardType type) {
    switch (type) {
        case AdManager::RewardType::WelcomeGift:
            return "WelcomeGift";
        case AdManager::RewardType::Coins:
            return "Coins";
        case AdManager::RewardType::DoubleCoins:
            return "DoubleCoins";
        case AdManager::RewardType::Resume:
            return "Resume";
        case AdManager::RewardType::WatchVideoAgain:
            return "WatchVideoAgain";
        case AdManager::RewardType::fullNitro:
            return "fullNitro";
    }
    return "?";
}

}  // namespace game
