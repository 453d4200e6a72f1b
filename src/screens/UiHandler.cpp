#include "screens/UiHandler.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/GameManager.h"
#include "levelplay/Orchestrator.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/UIBase.h"
#include "services/LinkSettings.h"
#include "services/Links.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {

int& currentLevel() {
    return LevelProgress::currentLevel;
}

int& unlockedLevels() {
    return LevelProgress::unlockedLevels;
}

int bestScore() {
    return Prefs::get(SavedKeys::bestScore);
}

}  // namespace

UiHandler::UiHandler() = default;
UiHandler::~UiHandler() = default;

void UiHandler::onCreate() {
    UIHandlerBase::onCreate();
    if (auto* canvas = gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(true);
    registerFlowCommands();
}

void UiHandler::onEnable() {
    UIHandlerBase::onEnable();
    if (normalTimer) normalTimer->setActive(false);
}

void UiHandler::registerFlowCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    auto& commands = ui->commands();
    auto plain = [&](const char* name, void (UiHandler::*op)()) {
        commands.add(
            name, [this, op](const engine::CommandCall&) { (this->*op)(); }, lifetime());
    };
    plain("ShowMenu", &UiHandler::ShowMenu);
    plain("PauseGame", &UiHandler::PauseGame);
    plain("ResumeGame", &UiHandler::ResumeGame);
    plain("NextLevel", &UiHandler::NextLevel);
    plain("SkipLevel", &UiHandler::SkipLevel);
    plain("SkipLevelOld", &UiHandler::SkipLevelOld);
    plain("OnlyRetry", &UiHandler::OnlyRetry);
    plain("ExitGame", &UiHandler::ExitGame);
    plain("CloseStore", &UiHandler::CloseStore);
    plain("HideHelp", &UiHandler::HideHelp);
    plain("OpenLevelMap", &UiHandler::OpenLevelMap);
    // "OpenStore(2)": the store, returning to page 2 when it closes.
    commands.add(
        "OpenStore",
        [this](const engine::CommandCall& call) {
            const auto page = call.argInt();
            if (!page) {
                engine::logError("OpenStore: \"", call.argument, "\" is not a page index");
                return;
            }
            OpenStore(*page);
        },
        lifetime());
    // The level map's buttons, "PlayLevel(7)"; the map is made only when its page first shows.
    // Without a number the newest level reached plays.
    commands.add(
        "PlayLevel",
        [](const engine::CommandCall& call) {
            int level = 0;
            if (!call.argument.empty()) {
                const auto n = call.argInt();
                if (!n || *n < 1) {
                    engine::logError("PlayLevel: \"", call.argument, "\" is not a level number");
                    return;
                }
                level = *n;
            }
            if (LevelSelectionHandler::Instance) LevelSelectionHandler::Instance->PlayLevel(level);
        },
        lifetime());
    commands.add(
        "AdClick",
        [](const engine::CommandCall& call) {
            const auto index = call.argInt();
            if (!index) {
                engine::logError("AdClick: \"", call.argument, "\" is not a link index");
                return;
            }
            if (LevelSelectionHandler::Instance) LevelSelectionHandler::Instance->AdClick(*index);
        },
        lifetime());
    // "OpenLink(com.example.app)": that app's store page.
    commands.add(
        "OpenLink", [this](const engine::CommandCall& call) { OpenLink(std::string(call.argument)); },
        lifetime());
}

UIHandlerBase& UiHandler::screens() {
    return Instance ? *Instance : *this;
}

void UiHandler::setNormalTimeSpeed() {
    engine().clock().setTimeScale(1);
}

int UiHandler::levelCount() {
    return GameManager::Instance ? static_cast<int>(GameManager::Instance->levelsList.size()) : 0;
}

void UiHandler::ShowMenu() {
    screens().ShowPage(kMenuPage, 0.5f);
    setNormalTimeSpeed();
}

void UiHandler::PauseGame() {
    UIHandlerBase::PauseGame();
    // Everything on game time stands still: physics, tweens, timed sequences, the level clock.
    engine().clock().setTimeScale(0);
    startCoroutine(settlePausePage());
}

engine::Task UiHandler::settlePausePage() {
    engine::Ref<engine::GameObject> page;
    if (kPausePage < int(pages.size())) page = pages[kPausePage];
    if (!page) co_return;
    // The page comes in on game time, which has just stopped: show it as it ends up at once.
    // Polled a frame at a time: a wait::until condition holding a Ref, built inside the co_await,
    // was released twice (AddressSanitizer, GCC 12).
    while (page && !page->activeInHierarchy()) co_await engine::wait::nextFrame();
    if (!page || !LevelPlayState::isPause) co_return;
    completeTweensUnder(*page);
    if (auto* ui = page->getComponent<UIBase>()) ui->ActiveButtons();
}

void UiHandler::completeTweensUnder(engine::GameObject& object) {
    engine().tweens().killTweensOf(&object, true);
    for (engine::GameObject* child : object.children()) completeTweensUnder(*child);
}

void UiHandler::ResumeGame() {
    UIHandlerBase::ResumeGame();
    setNormalTimeSpeed();
}

void UiHandler::saveProgressPast(int wonLevel) {
    const int saved = Prefs::get(SavedKeys::challengesDone);
    engine::logError("currLevel ", wonLevel, "unlocked", saved);
    unlockedLevels() = saved;
    // The last level has no next one to open.
    if (wonLevel >= levelCount() || wonLevel + 1 <= saved) return;
    unlockedLevels() = wonLevel + 1;
    engine::logError("UnlockNew ");
    Prefs::set(SavedKeys::challengesDone, unlockedLevels());
}

void UiHandler::NextLevel() {
    // Already moving on, once its prompt is done: a second tap must not report the complete again.
    if (waitingForPrompt_) return;
    // Nothing of this page may follow the player into the next level; a new fish is shown first.
    if (SettleLevelComplete()) return;
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) {
        OnNextFun();
        return;
    }
    // The offer may end after this scene has gone; then there is nothing left to move on.
    engine::Ref<UiHandler> self(this);
    auto once = std::make_shared<bool>(false);
    orchestrator->CheckUpgradeUnlockPopup(currentLevel() + 1, [self, once] {
        if (*once || !self) return;
        *once = true;
        self->OnNextFun();
    });
}

void UiHandler::reportLevelComplete() {
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) return;
    const int best = bestScore();
    engine::logInfo("unlocked ", currentLevel(), " best Score ", best);
    orchestrator->RunActions(PageType::LC, currentLevel() + 1, best);
    orchestrator->ShowLCMoreGames();
}

void UiHandler::OnNextFun() {
    // Whatever the page still owes is paid now, with the progress, before anything moves on.
    PayLevelReward();
    if (currentLevel() >= levelCount()) {
        engine::logInfo("NextLevel: level ", currentLevel(), " is the last of ", levelCount());
        showEndOfGame();
        return;
    }
    saveProgressPast(currentLevel());
    LevelProgress::chosenLevel = currentLevel() + 1;
    setNormalTimeSpeed();
    StartPageIndex = 4;

    // The report may bring a prompt (share, a coin claim): it comes over this page, and the next
    // level starts once it is done.
    reportLevelComplete();
    if (promptPending()) {
        engine::logInfo("NextLevel: the next level waits for the prompt on screen");
        waitingForPrompt_ = true;
        startCoroutine(startNextLevelAfterPrompts());
        return;
    }
    startNextLevel();
}

bool UiHandler::promptPending() {
    Orchestrator* orchestrator = Orchestrator::instance();
    return orchestrator && orchestrator->PromptPending();
}

engine::Task UiHandler::startNextLevelAfterPrompts() {
    // On the prompts' own clock (game time); a prompt that never ends must not hold the game.
    const double giveUpAt = engine().clock().unscaledTime() + kPromptPatience;
    while (promptPending() && engine().clock().unscaledTime() < giveUpAt) co_await engine::wait::nextFrame();
    if (promptPending()) engine::logWarning("NextLevel: a prompt is still pending; the next level starts");
    waitingForPrompt_ = false;
    startNextLevel();
}

void UiHandler::startNextLevel() {
    const bool bonusNext = std::find(bonusTriggerLevels.begin(), bonusTriggerLevels.end(), currentLevel()) !=
                           bonusTriggerLevels.end();
    if (bonusNext) {
        LevelPlayState::isBonusLevel = true;
        LevelPlayState::bonusLevelIndex = 0;
        StartPageIndex = 0;
        OnlyRetry();
        // The reload plays the next level, not this one again.
        LevelProgress::chosenLevel = currentLevel() + 1;
        return;
    }
    // The flag names the level being started; a level after a bonus one is an ordinary level.
    LevelPlayState::isBonusLevel = false;
    int page = kMenuPage;
    if (LevelPlayState::completesForUpgrade > 5) {
        LevelPlayState::completesForUpgrade = 0;
        page = kFishCollectionPage;
    }
    if (GameManager::Instance) GameManager::Instance->InitLevel();
    screens().ShowPage(page);
}

void UiHandler::SkipLevel() {
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) return;
    engine::Ref<UiHandler> self(this);
    auto once = std::make_shared<bool>(false);
    orchestrator->ShowRewardVideoWithCallback([self, once](bool rewarded) {
        if (*once || !self) return;
        *once = true;
        if (rewarded) self->OnSkip();
    });
}

void UiHandler::OnSkip() {
    if (currentLevel() >= levelCount()) {
        engine::logInfo("SkipLevel: level ", currentLevel(), " is the last of ", levelCount());
        return;
    }
    saveProgressPast(currentLevel());
    LevelProgress::chosenLevel = currentLevel() + 1;
    setNormalTimeSpeed();
    StartPageIndex = 0;
    LevelPlayState::isBonusLevel = false;
    reloadActiveScene();
}

void UiHandler::SkipLevelOld() {
    cancelTimer();
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) return;
    engine::Ref<UiHandler> self(this);
    auto once = std::make_shared<bool>(false);
    orchestrator->ShowRewardVideoWithCallback([self, once](bool rewarded) {
        if (*once || !self || !rewarded) return;
        *once = true;
        engine::logError("currLevel ", currentLevel(), "unlocked", unlockedLevels());
        // The value in memory, as the map or an earlier step left it.
        if (currentLevel() >= unlockedLevels() - 1) ++unlockedLevels();
        Prefs::set(SavedKeys::challengesDone, unlockedLevels());
        self->setNormalTimeSpeed();
        StartPageIndex = kLevelMapPage;
        self->removeLoadingPage();
        self->loadScene(kMenuScene);
    });
}

void UiHandler::ExitGame() {
    // The retry-page sequence with no wait: the skip rule, the fail page, its scores and report.
    ShowRetryPage(0);
    setNormalTimeSpeed();
}

void UiHandler::OpenStore(int pageIndex) {
    pageBeforeStore = pageIndex;
    screens().ShowPage(kStorePage);
}

void UiHandler::CloseStore() {
    screens().ShowPage(pageBeforeStore == -1 ? kDefaultStoreReturnPage : pageBeforeStore);
}

void UiHandler::OpenLink(const std::string& _appId) {
    const std::string url = LinkSettings::get().storePageOf(_appId);
    if (url.empty()) {
        engine::logError("OpenLink: \"", _appId, "\" is not an app id");
        return;
    }
    Links::open(url);
}

void UiHandler::HideHelp() {
    if (helpPanel) helpPanel->setActive(false);
}

void UiHandler::showEndOfGame() {
    engine::logInfo("NextLevel: every level is done");
    screens().ShowPage(kGameEndPage);
}

void UiHandler::OpenLevelMap() {
    setNormalTimeSpeed();
    StartPageIndex = kLevelMapPage;
    removeLoadingPage();
    loadScene(kMenuScene);
}

void UiHandler::reloadActiveScene() {
    auto* scenes = engine().system<engine::SceneManager>();
    if (!scenes) {
        engine::logError("UiHandler: no scene manager to reload the scene");
        return;
    }
    scenes->loadScene(scenes->activeScene().name);
}

void UiHandler::loadScene(const std::string& name) {
    auto* scenes = engine().system<engine::SceneManager>();
    if (!scenes) {
        engine::logError("UiHandler: no scene manager to load \"", name, "\"");
        return;
    }
    scenes->loadScene(name);
}

void UiHandler::removeLoadingPage() {
    if (engine::GameObject* page = world().find(kLoadingPageName)) world().destroy(page);
}

}  // namespace game
