#include "screens/LevelFlow.h"

#include <algorithm>
#include <memory>

#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "levelplay/GameManager.h"
#include "levelplay/Orchestrator.h"
#include "screens/FailContinueSequence.h"
#include "screens/LevelCompleteSequence.h"
#include "screens/PageSwitcher.h"
#include "screens/ProgressStep.h"
#include "screens/ScreenPages.h"
#include "screens/UIBase.h"
#include "services/LinkSettings.h"
#include "services/Links.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"

namespace game {

namespace {
using GM = LevelPlayState;
using Screens = ScreenState;

int& currentLevel() {
    return LevelProgress::currentLevel;
}

int& unlockedLevels() {
    return LevelProgress::unlockedLevels;
}

// The sixth complete since the fish collection last opened this way opens it over the next level.
constexpr int kCompletesBeforeCollection = 5;
}  // namespace

LevelFlow::LevelFlow(engine::Component& owner, PageSwitcher& pages, LevelCompleteSequence& complete,
                     FailContinueSequence& fail)
    : owner_(owner), pages_(pages), complete_(complete), fail_(fail) {}

void LevelFlow::setNormalTimeSpeed() {
    owner_.engine().clock().setTimeScale(1);
}

void LevelFlow::NextLevel() {
    // Already moving on, once its prompt is done: a second tap must not report the complete again.
    if (waitingForPrompt_) return;
    // Nothing of this page may follow the player into the next level; a new fish is shown first.
    if (complete_.settle()) return;
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) {
        OnNextFun();
        return;
    }
    // The offer may end after this scene has gone; then there is nothing left to move on.
    engine::Ref<engine::Component> alive(&owner_);
    auto once = std::make_shared<bool>(false);
    orchestrator->CheckUpgradeUnlockPopup(currentLevel() + 1, [this, alive, once] {
        if (*once || !alive) return;
        *once = true;
        OnNextFun();
    });
}

void LevelFlow::reportLevelComplete() {
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) return;
    const int best = Prefs::get(SavedKeys::bestScore);
    engine::logInfo(LogText::levelUnlocked(currentLevel(), best));
    orchestrator->RunActions(PageType::LC, currentLevel() + 1, best);
    orchestrator->ShowLCMoreGames();
}

void LevelFlow::OnNextFun() {
    // Whatever the page still owes is paid now, with the progress, before anything moves on.
    complete_.PayLevelReward();
    if (currentLevel() >= levelCount()) {
        engine::logInfo("NextLevel: level ", currentLevel(), " is the last of ", levelCount());
        showEndOfGame();
        return;
    }
    saveProgressPast(currentLevel());
    LevelProgress::chosenLevel = currentLevel() + 1;
    setNormalTimeSpeed();
    Screens::StartPageIndex = ScreenPages::kLevelMapPage;

    // The report may bring a prompt (share, a coin claim): it comes over this page, and the next
    // level starts once it is done.
    reportLevelComplete();
    if (promptPending()) {
        engine::logInfo("NextLevel: the next level waits for the prompt on screen");
        waitingForPrompt_ = true;
        owner_.startCoroutine(startNextLevelAfterPrompts());
        return;
    }
    startNextLevel();
}

bool LevelFlow::promptPending() {
    Orchestrator* orchestrator = Orchestrator::instance();
    return orchestrator && orchestrator->PromptPending();
}

engine::Task LevelFlow::startNextLevelAfterPrompts() {
    // On the prompts' own clock (game time); a prompt that never ends must not hold the game.
    const engine::Clock& clock = owner_.engine().clock();
    const double giveUpAt = clock.unscaledTime() + kPromptPatience;
    while (promptPending() && clock.unscaledTime() < giveUpAt) co_await engine::wait::nextFrame();
    if (promptPending()) engine::logWarning("NextLevel: a prompt is still pending; the next level starts");
    waitingForPrompt_ = false;
    startNextLevel();
}

void LevelFlow::startNextLevel() {
    const bool bonusNext = std::find(bonusTriggerLevels.begin(), bonusTriggerLevels.end(), currentLevel()) !=
                           bonusTriggerLevels.end();
    if (bonusNext) {
        GM::isBonusLevel = true;
        GM::bonusLevelIndex = 0;
        Screens::StartPageIndex = ScreenPages::kMenuPage;
        OnlyRetry();
        // The reload plays the next level, not this one again.
        LevelProgress::chosenLevel = currentLevel() + 1;
        return;
    }
    // The flag names the level being started; a level after a bonus one is an ordinary level.
    GM::isBonusLevel = false;
    int page = ScreenPages::kMenuPage;
    if (GM::completesForUpgrade > kCompletesBeforeCollection) {
        GM::completesForUpgrade = 0;
        page = ScreenPages::kFishCollectionPage;
    }
    if (GameManager::instance()) GameManager::instance()->InitLevel();
    pages_.show(page);
}

void LevelFlow::showEndOfGame() {
    engine::logInfo("NextLevel: every level is done");
    pages_.show(ScreenPages::kGameEndPage);
}

void LevelFlow::SkipLevel() {
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) return;
    engine::Ref<engine::Component> alive(&owner_);
    auto once = std::make_shared<bool>(false);
    orchestrator->ShowRewardVideoWithCallback([this, alive, once](bool rewarded) {
        if (*once || !alive) return;
        *once = true;
        if (rewarded) OnSkip();
    });
}

void LevelFlow::OnSkip() {
    if (currentLevel() >= levelCount()) {
        engine::logInfo("SkipLevel: level ", currentLevel(), " is the last of ", levelCount());
        return;
    }
    saveProgressPast(currentLevel());
    LevelProgress::chosenLevel = currentLevel() + 1;
    setNormalTimeSpeed();
    Screens::StartPageIndex = ScreenPages::kMenuPage;
    GM::isBonusLevel = false;
    reloadActiveScene();
}

void LevelFlow::SkipLevelOld() {
    fail_.cancelTimer();
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) return;
    engine::Ref<engine::Component> alive(&owner_);
    auto once = std::make_shared<bool>(false);
    orchestrator->ShowRewardVideoWithCallback([this, alive, once](bool rewarded) {
        if (*once || !alive || !rewarded) return;
        *once = true;
        engine::logDesign("currLevel ", currentLevel(), "unlocked", unlockedLevels());
        // The value in memory, as the map or an earlier step left it.
        if (currentLevel() >= unlockedLevels() - 1) ++unlockedLevels();
        Prefs::set(SavedKeys::challengesDone, unlockedLevels());
        setNormalTimeSpeed();
        Screens::StartPageIndex = ScreenPages::kLevelMapPage;
        removeLoadingPage();
        loadScene(ScreenPages::kMenuScene);
    });
}

void LevelFlow::OnlyRetry() {
    engine::logDesign("currentLvl", currentLevel());
    // The same level again, whichever it was (a replay from the map too).
    LevelProgress::chosenLevel = currentLevel();
    setNormalTimeSpeed();
    ++Screens::totalRetries;
    reloadActiveScene();
    Screens::StartPageIndex = ScreenPages::kMenuPage;
}

void LevelFlow::Retry() {
    setNormalTimeSpeed();
    ++Screens::totalRetries;
    Screens::StartPageIndex = ScreenPages::kMenuFishCollectionPage;
    removeLoadingPage();
    loadScene(ScreenPages::kMenuScene);
}

void LevelFlow::GoMenu() {
    Screens::StartPageIndex = ScreenPages::kMenuPage;
    setNormalTimeSpeed();
    removeLoadingPage();
    loadScene(ScreenPages::kMenuScene);
}

void LevelFlow::ExitGame() {
    // The retry-page sequence with no wait: the skip rule, the fail page, its scores and report.
    fail_.ShowRetryPage(0);
    setNormalTimeSpeed();
}

void LevelFlow::OpenLevelMap() {
    setNormalTimeSpeed();
    Screens::StartPageIndex = ScreenPages::kLevelMapPage;
    removeLoadingPage();
    loadScene(ScreenPages::kMenuScene);
}

void LevelFlow::ShowMenu() {
    pages_.show(ScreenPages::kMenuPage, 0.5f);
    setNormalTimeSpeed();
}

void LevelFlow::showPausePage() {
    GM::isPause = true;
    pages_.show(ScreenPages::kPausePage);
}

void LevelFlow::hidePausePage() {
    GM::isPause = false;
    pages_.show(ScreenPages::kMenuPage);
}

void LevelFlow::PauseGame() {
    showPausePage();
    // Everything on game time stands still: physics, tweens, timed sequences, the level clock.
    owner_.engine().clock().setTimeScale(0);
    owner_.startCoroutine(settlePausePage());
}

engine::Task LevelFlow::settlePausePage() {
    engine::Ref<engine::GameObject> page(pages_.page(ScreenPages::kPausePage));
    if (!page) co_return;
    // The page comes in on game time, which has just stopped: show it as it ends up at once.
    // Polled a frame at a time: a wait::until condition holding a Ref, built inside the co_await,
    // was released twice (AddressSanitizer, GCC 12).
    while (page && !page->activeInHierarchy()) co_await engine::wait::nextFrame();
    if (!page || !GM::isPause) co_return;
    completeTweensUnder(*page);
    if (auto* ui = page->getComponent<UIBase>()) ui->ActiveButtons();
}

void LevelFlow::completeTweensUnder(engine::GameObject& object) {
    owner_.engine().tweens().killTweensOf(&object, true);
    for (engine::GameObject* child : object.children()) completeTweensUnder(*child);
}

void LevelFlow::ResumeGame() {
    hidePausePage();
    setNormalTimeSpeed();
}

void LevelFlow::OpenStore(int returnPage) {
    pageBeforeStore = returnPage;
    pages_.show(ScreenPages::kStorePage);
}

void LevelFlow::CloseStore() {
    pages_.show(pageBeforeStore == -1 ? ScreenPages::kMenuFishCollectionPage : pageBeforeStore);
}

void LevelFlow::OpenLink(const std::string& appId) {
    const std::string url = LinkSettings::get().storePageOf(appId);
    if (url.empty()) {
        engine::logError("OpenLink: \"", appId, "\" is not an app id");
        return;
    }
    Links::open(url);
}

void LevelFlow::HideHelp() {
    if (helpPanel) helpPanel->setActive(false);
}

void LevelFlow::reloadActiveScene() {
    auto* scenes = owner_.engine().system<engine::SceneManager>();
    if (!scenes) {
        engine::logError("UiHandler: no scene manager to reload the scene");
        return;
    }
    scenes->loadScene(scenes->activeScene().name);
}

void LevelFlow::loadScene(const std::string& name) {
    auto* scenes = owner_.engine().system<engine::SceneManager>();
    if (!scenes) {
        engine::logError("UiHandler: no scene manager to load \"", name, "\"");
        return;
    }
    scenes->loadScene(name);
}

void LevelFlow::removeLoadingPage() {
    engine::World& world = owner_.world();
    if (engine::GameObject* page = world.find(ScreenPages::kLoadingPageName)) world.destroy(page);
}

}  // namespace game
