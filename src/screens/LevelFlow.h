#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class FailContinueSequence;
class LevelCompleteSequence;
class PageSwitcher;

// The commands that move the player through the levels: next (through the orchestrator's fish
// offer and the prompts of the complete report), skip, retry, the menu, the level map, the end
// page, the store and its links, pause and resume. Its sequences run on the controller that owns
// it.
class LevelFlow {
  public:
    LevelFlow(engine::Component& owner, PageSwitcher& pages, LevelCompleteSequence& complete,
              FailContinueSequence& fail);

    // Level numbers after whose completion the next level is a bonus level.
    std::vector<int> bonusTriggerLevels{10, 15};
    // Tutorial panel closed by HideHelp.
    engine::Ref<engine::GameObject> helpPanel;
    // Page the store returns to; -1: none recorded.
    int pageBeforeStore = -1;

    // Moving on from the level-complete page: the page settled, then through the orchestrator's
    // fish offer (when there is one) to OnNextFun.
    void NextLevel();
    void OnNextFun();
    // After a watched rewarded video; nothing without the orchestrator.
    void SkipLevel();
    void OnSkip();
    // The older skip: after a video, saves the progress and opens the menu scene's level map.
    void SkipLevelOld();
    // The same level again (the scene reloads).
    void OnlyRetry();
    // The menu scene on its page 5, or on page 0.
    void Retry();
    void GoMenu();
    // The fail page at once, through the retry-page sequence.
    void ExitGame();
    // The menu scene's level map, to play any open level again (the end page's way on).
    void OpenLevelMap();

    void ShowMenu();
    // The pause page and the paused flag; everything on game time stands still while it is up.
    void PauseGame();
    void ResumeGame();
    // The page and the flag alone, leaving the time speed as it is.
    void showPausePage();
    void hidePausePage();

    void OpenStore(int returnPage);
    void CloseStore();
    // Opens the store page of the app with this id.
    void OpenLink(const std::string& appId);
    void HideHelp();

  private:
    void showEndOfGame();
    // The level after the one just won: in place, or the scene again for a bonus level.
    void startNextLevel();
    void reportLevelComplete();
    static bool promptPending();
    engine::Task startNextLevelAfterPrompts();
    engine::Task settlePausePage();
    void completeTweensUnder(engine::GameObject& object);
    void setNormalTimeSpeed();
    void reloadActiveScene();
    void loadScene(const std::string& name);
    void removeLoadingPage();

    // Unscaled seconds the next level waits at most for a prompt to be done.
    static constexpr double kPromptPatience = 60;

    engine::Component& owner_;
    PageSwitcher& pages_;
    LevelCompleteSequence& complete_;
    FailContinueSequence& fail_;
    bool waitingForPrompt_ = false;
};

}  // namespace game
