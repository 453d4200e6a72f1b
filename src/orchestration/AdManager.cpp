// Creation, the start of the run and the launch: from the launch scene to build index 1; and the
// calls of the orchestrator's interfaces that are not a single job's.
#include "orchestration/AdManager.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/RemoteServices.h"
#include "orchestration/XMLLoadHandler.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
// The launch waits at most this long for menu-ad picture 0 before opening the menu scene.
constexpr float kMenuAdPictureWait = 4;
// Shared by openMenuSceneAfter, which loads this scene, and OnSceneLoaded, which hides the loading
// overlay when it arrives. Were the two to differ, the overlay would stay up over the menu.
constexpr int kMenuSceneBuildIndex = 1;
// The daily reward and the automatic sign-in wait for the player's second launch.
constexpr int kSecondLaunch = 2;

// Several of these can be pending at once, so IsMenuLoaded is tested after the wait and the first
// to wake wins. With a 4 s wait begun at launch and a zero-wait call 1 s later, the second loads
// the scene at about 1 s, and the first finds the flag set at 4 s and ends.
engine::Task openMenuSceneAfter(AdManager* self, float waitTime, bool fromXml) {
    if (waitTime > 0) co_await engine::wait::seconds(waitTime);
    engine::logInfo("--------- Open Menu Scene 22 is menu loaded=", self->menuHouseAd().pageOpen);
    if (self->IsMenuLoaded) {
        engine::logInfo(LogText::menuSceneLoadedBreak);
        co_return;
    }
    engine::logInfo(LogText::callToOpenMenuScene, fromXml);
    if (auto* scenes = self->engine().system<engine::SceneManager>()) scenes->loadScene(kMenuSceneBuildIndex);
    // Marks the request, not the finished load, so another pending call stops at the check above.
    self->IsMenuLoaded = true;
}
}  // namespace

// Only copies configuration. The object is published in onCreate, so instance() does not hand it
// out half built.
AdManager::AdManager() {
    // The editor-side settings of the game live in the remote settings file.
    const RemoteConfigSettings& config = RemoteServices::get().config();
    Game_Category = config.gameCategory;
    Game_Resolution = config.gameResolution;
    PrivacyPolicyUrl = config.privacyPolicyUrl;
    TermsOfServiceUrl = config.termsOfServiceUrl;
    events_.address = config.usageEventUrl;
    events_.gameName = config.gameName;
    settings = AdManagerSettings::fromSettings(config);
    adsHandlerSettings = AllAdsHandlerSettings::fromSettings(config);
}

// Repeats the work of onDestroy for an object that goes without it; a second pass finds instance_
// no longer equal to this.
AdManager::~AdManager() {
    unregister();
}

// Compares before clearing: if a newer manager has already taken the slot, the end of the older
// one must leave it there. Each slot set in onCreate needs its counterpart here, or callers keep a
// dangling pointer.
void AdManager::unregister() {
    if (instance_ == this) instance_ = nullptr;
    Orchestrator::clearInstance(this);
    SocialOrchestration::clearInstance(this);
    RemoteConfigHost::clearInstance(this);
}

double AdManager::runTime() const {
    return engine().clock().time();
}

void AdManager::onCreate() {
    engine::logInfo("------ AdManager OnAwake 11");
    instance_ = this;
    Orchestrator::setInstance(this);
    SocialOrchestration::setInstance(this);
    RemoteConfigHost::setInstance(this);
    menuHouseAd_.currentIndex = -1;
    // Overrides whatever the constructor took from the settings file.
    settings.IsMoreGamesOn = 0;
    prompts_.dailyRewardOpened = false;
    // Places the last ad one full delay before time 0. With an AdDelay of 30 this is -30, so at
    // time 0 the time since the last ad is already 30.
    settings.LastAdShownTime = -float(settings.AdDelay);
    // The screen stays on for the whole run (the splash movie plays on its own object).
    SDL_DisableScreenSaver();
    // MenuAdUrl follows Game_Category through the settings (AdManagerSettings::fromSettings).
}

void AdManager::onEnable() {
    engine::logInfo("------ AdManager OnEnable 11");
    if (auto* manager = engine().system<engine::SceneManager>())
        sceneLoaded_ =
            manager->onSceneLoaded([this](const engine::SceneInfo& scene) { OnSceneLoaded(scene); });
}

void AdManager::onDisable() {
    // The callback captures this, so the subscription must not outlive the enabled object.
    // onEnable subscribes afresh.
    sceneLoaded_.reset();
}

void AdManager::onDestroy() {
    sceneLoaded_.reset();
    unregister();
}

// The launch decision comes before the launch is counted, so a welcome page opened from it finds
// SessionCount not yet raised.
void AdManager::onStart() {
    setLoadingShown(true);
    LoadFirstScene();

    // A stored 4 becomes 5, both in the saved data and in SessionCount. It is written back at
    // once, so a run that ends early still counts.
    const int launches = Prefs::get(SavedKeys::SessionCount) + 1;
    Prefs::set(SavedKeys::SessionCount, launches);
    SessionCount = launches;

    gameObject().setName("AdManager");
    // False because no remote document is involved yet: the rotations restart, but the secondary
    // network is not started.
    SetInitialAdIndex(false);
    prompts_.dailyRewardFromLaunch = kSecondLaunch;
    PlayServicesStartFrom = kSecondLaunch;
    // Off whatever the settings file said; SetInitialAdIndex(true) starts the secondary network
    // only if this has become 1 by then.
    adsHandlerSettings.IsFBAdsOn = 0;

    popupCanvas_.collect(Canvasobj.get());
    // The visit counter is built on SessionCount, so it starts after the new launch number is in
    // place.
    visits_.startLaunch();
}

void AdManager::setLoadingShown(bool shown) {
    if (Loading) Loading->setActive(shown);
}

bool AdManager::isWelcomePageShown() const {
    auto* popups = AdManagerHooks::popups();
    return popups && popups->isWelcomePageShown();
}

// Reached from onStart and again when the welcome page closes. By that second call the gift key
// must be stored, otherwise the page opens once more and the menu is never requested.
void AdManager::LoadFirstScene() {
    engine::logInfo("------- LoadFirstScene");
    // Hidden first so that it does not cover the welcome page; the menu path below shows it again.
    setLoadingShown(false);
    if (!Prefs::has(SavedKeys::IsGotWelcomeGift)) {
        if (auto* popups = AdManagerHooks::popups()) {
            engine::logInfo(LogText::giveWelcomeGift);
            popups->openWelcomePage();
            return;
        }
        // Without a welcome page in the game the gift is not required yet: the key stays unset, so
        // the page opens at the first launch after it exists.
        engine::logInfo("------Give welcome gift: no welcome page, going on to the menu scene");
    }
    // Leaves the overlay hidden, since no further scene load would come to hide it.
    if (IsMenuLoaded) return;

    engine::logInfo(LogText::openMenuScene);
    setLoadingShown(true);
    OpenMenuScene(menuSceneWait(), false);
}

// The menu slot counts only once the documents are loaded. Before that, a picture in place gives 0
// and a missing one gives 4. Afterwards, a slot of 0 gives 0 at once, and any other value falls
// back to the same picture test.
float AdManager::menuSceneWait() const {
    const bool xmlLoaded = XMLLoadHandler::instance() && XMLLoadHandler::instance()->IsXmlDataLoaded;
    if (!xmlLoaded) {
        engine::logInfo("--- OpenMenuScene from xmldata not loaded");
        if (menuHouseAd_.pictureInPlace()) return 0;
        engine::logInfo("Call OpenMenuScene from xmldata not loaded after 8sec");
        return kMenuAdPictureWait;
    }
    const int menuSlot = settings.MenuAdInPages[std::size_t(MenuAdPage::Menu)];
    engine::logInfo("--- OpenMenuScene from xmldataloaded MenuAdInPages[0]=", menuSlot);
    if (menuSlot == 0) {
        engine::logInfo("Admanager call menuscene medu ad disabled case");
        return 0;
    }
    if (menuHouseAd_.pictureInPlace()) return 0;
    engine::logInfo("Call OpenMenuScene from xmldata loaded after 8sec");
    return kMenuAdPictureWait;
}

// Returns without waiting for the scene. It cancels no earlier call, as the coroutine itself drops
// the late ones.
void AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    engine::logInfo("--------- Open Menu Scene");
    startCoroutine(openMenuSceneAfter(this, waitTime, IsFromXml));
}

// Other scenes are ignored, so the overlay raised by LoadFirstScene stays up until the menu scene
// has arrived.
void AdManager::OnSceneLoaded(const engine::SceneInfo& scene) {
    if (scene.buildIndex != kMenuSceneBuildIndex) return;
    setLoadingShown(false);
    engine::logInfo("Adinpages00=", settings.AdInPages[0], ":::IsMenuAdOpened=", menuHouseAd_.pageOpen);
}

bool AdManager::isNetworkReachable() {
    return RemoteServices::get().reachable();
}

void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
    engine::logInfo("---- SetInitialAdIndex");
    interstitials_.restart();
    videos_.restart();
    // IsFBAdsOn must already hold the remote value when this is called with true, because the
    // switch is read here and not watched later.
    if (IsGotXmlData && switchedOn(adsHandlerSettings.IsFBAdsOn)) {
        if (auto* mediation = AdManagerHooks::mediation()) mediation->initSecondaryNetwork();
    }
}

// Static, so callers need no manager at hand; without a live one the answer is false.
bool AdManager::anyPopupOpen() {
    return instance_ && instance_->popupCanvas_.anyOpen();
}

void AdManager::closeAllPopups() {
    if (instance_) instance_->popupCanvas_.closeAll();
}

void AdManager::ShowRewardVideoWithCallback(std::function<void(bool)> done) {
    videos_.show(std::move(done));
}

void AdManager::ShowRatePopWithCallback(int LvlNo, std::function<void()> done) {
    prompts_.rateCheck(LvlNo, std::move(done));
}

void AdManager::CheckUpgradeUnlockPopup(int LvlNo, std::function<void()> done) {
    prompts_.offerFishForVideo(LvlNo, std::move(done));
}

void AdManager::ShowLCMoreGames() {
    forwards_.showLevelCompleteMoreGames();
}

bool AdManager::PromptPending() const {
    return prompts_.anyPending();
}

}  // namespace game
